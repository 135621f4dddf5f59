#pragma once

#include "core/lovescale.h"
#include "core/release.h"

#include <string_view>

// The web addresses and the author the program names; one place for all
// (the author, contact and product page are the project's, from CMake).
namespace links {

inline constexpr std::string_view siteMain = "http://www.velkardo.example/";
inline constexpr std::string_view siteName = "www.velkardo.example";
inline constexpr std::string_view homePage = "http://velkardo.example/";
inline constexpr std::string_view homePageCaption = "velkardo.example";
inline constexpr std::string_view testsPage = "http://www.velkardo.example/tests/";
inline constexpr std::string_view palmistryPage = "http://www.velkardo.example/palmistry/";
inline constexpr std::string_view otherPage = "http://www.velkardo.example/other/";
inline constexpr std::string_view productPage = release::homePage;
inline constexpr std::string_view downloadSite = "files.velkardo.example";
inline constexpr std::string_view download = "http://files.velkardo.example/mirveta.exe";
inline constexpr std::string_view email = release::contact;
inline constexpr std::string_view author = release::author;

// The love scale test invites the reader to the very site the links open.
static_assert(lovescale::data::invitation.find(siteName) != std::string_view::npos,
              "the invitation must name the site");

} // namespace links
