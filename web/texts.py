#!/usr/bin/env python3
"""Writes the header that gives the web page the texts the desktop windows
take from their Designer files and from the help file, so that each text is
written once. Usage: texts.py OUTPUT HELPFILE FORM.ui…

Every text of a .ui file becomes {object, property, text} in a table named
after the form; uitexts::of(table, object, property) finds it at compile time
and a name that is not there fails the build."""

import os
import sys
import xml.etree.ElementTree as ET

PROPERTIES = ("text", "toolTip", "windowTitle", "title")


def literal(text):
    out = []
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ch == "?":
            out.append("\\?")  # no trigraph ever
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def form_texts(path):
    rows = []
    for element in ET.parse(path).getroot().iter():
        if element.tag not in ("widget", "action"):
            continue
        for prop in element.findall("property"):
            string = prop.find("string")
            if prop.get("name") in PROPERTIES and string is not None and string.text:
                rows.append((element.get("name"), prop.get("name"), string.text))
    return rows


def main():
    output, helpfile, forms = sys.argv[1], sys.argv[2], sys.argv[3:]
    lines = ["// Written by web/texts.py from the Designer files and the help file: do not edit.",
             "#pragma once", "", "#include <span>", "#include <string_view>", "",
             "namespace uitexts {", "",
             "struct Text {", "    std::string_view object, property, text;", "};", "",
             "void noSuchTextInTheForm();", "",
             "// A text the form has; a name it lacks stops the build.",
             "consteval std::string_view of(std::span<const Text> form, std::string_view object,",
             "                              std::string_view property = \"text\")",
             "{",
             "    for (const Text &t : form) {",
             "        if (t.object == object && t.property == property)",
             "            return t.text;",
             "    }",
             "    noSuchTextInTheForm(); // not constexpr: the build stops here",
             "    return {};",
             "}", ""]
    for form in forms:
        name = os.path.splitext(os.path.basename(form))[0]
        lines.append(f"inline constexpr Text {name}[] = {{")
        for obj, prop, text in form_texts(form):
            lines.append(f"    {{{literal(obj)}, {literal(prop)}, {literal(text)}}},")
        lines.append("};")
        lines.append("")
    lines.append("// The help file, whole.")
    lines.append("inline constexpr std::string_view helpFile =")
    with open(helpfile, encoding="utf-8") as f:
        body = f.read().split("\n")
    for i, line in enumerate(body):
        if i == len(body) - 1 and line == "":
            break
        lines.append("    " + literal(line + "\n"))
    lines.append("    ;")
    lines.append("")
    lines.append("} // namespace uitexts")
    text = "\n".join(lines) + "\n"
    if not os.path.exists(output) or open(output, encoding="utf-8").read() != text:
        with open(output, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
