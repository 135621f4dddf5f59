#include "platform/webaccessibility.h"

#include <QApplication>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <unordered_map>
#include <unordered_set>

using emscripten::val;

namespace platform {

namespace {

WebAccessibility *instance = nullptr;

// The elements made so far, by the accessible id of what they stand for.
std::unordered_map<QAccessible::Id, val> &elements()
{
    static std::unordered_map<QAccessible::Id, val> made;
    return made;
}

val document()
{
    return val::global("document");
}

// Where Qt keeps the windows' elements: in a shadow tree of an element it
// puts into the page's screen element.
val windowsRoot()
{
    val host = document().call<val>("getElementById", std::string("qt-shadow-container"));
    if (host.isNull())
        return document();
    val shadow = host["shadowRoot"];
    return shadow.isNull() || shadow.isUndefined() ? document() : shadow;
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// A label's name may be rich text; the page gets its words only, as text,
// never as markup.
QString plain(const QString &text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

void setText(val &element, const QString &text)
{
    const std::string wanted = utf8(text);
    if (element["textContent"].as<std::string>() != wanted)
        element.set("textContent", wanted);
}

void setAttribute(val &element, const char *name, const QString &value)
{
    const std::string wanted = utf8(value);
    if (value.isEmpty()) {
        element.call<void>("removeAttribute", std::string(name));
    } else if (!element.call<bool>("hasAttribute", std::string(name))
               || element.call<std::string>("getAttribute", std::string(name)) != wanted) {
        element.call<void>("setAttribute", std::string(name), wanted);
    }
}

// A screen reader pressed an element: the control it stands for does what
// a click on it does.
void activate(val event)
{
    event.call<void>("preventDefault");
    const QAccessible::Id id = QString::fromStdString(event["currentTarget"]["dataset"]["qtId"].as<std::string>()).toUInt();
    QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
    if (!iface || iface->state().disabled)
        return;
    if (QAccessibleActionInterface *actions = iface->actionInterface()) {
        const QStringList names = actions->actionNames();
        if (names.contains(QAccessibleActionInterface::pressAction()))
            actions->doAction(QAccessibleActionInterface::pressAction());
        else if (!names.isEmpty())
            actions->doAction(names.constFirst());
    }
}

// How a control is shown to screen readers: which element, which role.
struct Shape
{
    const char *tag = nullptr; // nullptr: no element, its children stand in its place
    const char *role = nullptr;
    bool pressable = false;
    bool container = false; // its children go inside it
};

Shape shapeOf(QAccessibleInterface *iface)
{
    switch (iface->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
        return {"button", nullptr, true, false};
    case QAccessible::Link:
        return {"a", nullptr, true, false};
    case QAccessible::MenuItem:
        return {"button", "menuitem", true, false};
    case QAccessible::MenuBar:
        return {"div", "menubar", false, true};
    case QAccessible::PopupMenu:
        return {"div", "menu", false, true};
    case QAccessible::StatusBar:
        return {"div", "group", false, true};
    case QAccessible::StaticText:
    case QAccessible::EditableText:
        return {"p", nullptr, false, false};
    case QAccessible::Separator:
        return {};
    default:
        return {nullptr, nullptr, false, true};
    }
}

val elementFor(QAccessibleInterface *iface, const Shape &shape)
{
    const QAccessible::Id id = QAccessible::uniqueId(iface);
    auto found = elements().find(id);
    if (found != elements().end())
        return found->second;
    val element = document().call<val>("createElement", std::string(shape.tag));
    element["dataset"].set("qtId", std::to_string(id));
    if (shape.role)
        element.call<void>("setAttribute", std::string("role"), std::string(shape.role));
    if (shape.pressable)
        element.call<void>("addEventListener", std::string("click"), val::module_property("mirvetaActivate"));
    element["style"].set("position", std::string("absolute"));
    element["style"].set("overflow", std::string("hidden"));
    element["style"].set("margin", std::string("0"));
    elements().emplace(id, element);
    return element;
}

// Where a control is on the page, in CSS pixels of its window's element:
// under its picture, for a screen reader that explores by touch.
void place(val &element, QAccessibleInterface *iface, QWindow *window, qreal scale)
{
    const QRect rect = iface->rect();
    const QPoint topLeft = window->mapFromGlobal(rect.topLeft());
    const auto px = [scale](int v) { return std::to_string(qRound(v * scale)) + "px"; };
    val style = element["style"];
    style.set("left", px(topLeft.x()));
    style.set("top", px(topLeft.y()));
    style.set("width", px(rect.width()));
    style.set("height", px(rect.height()));
}

// What a text box holds, read-only ones (the help text) included: Qt
// names those by their heading and gives their text through the text
// interface only. Empty for labels, whose text is their name.
QString contents(QAccessibleInterface *iface)
{
    if (iface->role() != QAccessible::EditableText && iface->role() != QAccessible::StaticText)
        return {};
    QString text = iface->text(QAccessible::Value);
    if (text.isEmpty()) {
        if (QAccessibleTextInterface *textual = iface->textInterface())
            text = textual->text(0, textual->characterCount());
    }
    return text == iface->text(QAccessible::Name) ? QString() : text;
}

struct Sync
{
    QWindow *window;
    qreal scale;
    std::unordered_set<QAccessible::Id> &seen;

    // The elements of iface's children, in the order of Qt's accessibility
    // (the windows' reading order), put into parent.
    void children(QAccessibleInterface *iface, val &parent, int &index)
    {
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (!child || child->state().invisible)
                continue;
            const Shape shape = shapeOf(child);
            if (!shape.tag) {
                if (shape.container)
                    children(child, parent, index);
                continue;
            }
            const QString name = plain(child->text(QAccessible::Name));
            const QString value = contents(child);
            if (!shape.pressable && !shape.container && name.isEmpty() && value.isEmpty())
                continue;
            val element = elementFor(child, shape);
            seen.insert(QAccessible::uniqueId(child));
            put(parent, element, index++);
            place(element, child, window, scale);
            if (shape.container) {
                setAttribute(element, "aria-label", name);
                int inner = 0;
                children(child, element, inner);
                trim(element, inner);
            } else if (!value.isEmpty() || child->role() == QAccessible::EditableText) {
                // A text box: its heading as its label, its text as it stands.
                setAttribute(element, "aria-label", name);
                setText(element, value.isEmpty() ? name : value);
                element["style"].set("whiteSpace", std::string("pre-line"));
            } else {
                setText(element, name);
            }
            if (child->role() == QAccessible::Link)
                setAttribute(element, "href", child->text(QAccessible::Description));
            if (shape.pressable) {
                const bool disabled = child->state().disabled;
                if (shape.tag == std::string("button")) {
                    if (element["disabled"].as<bool>() != disabled)
                        element.set("disabled", disabled);
                } else {
                    setAttribute(element, "aria-disabled", disabled ? QStringLiteral("true") : QString());
                }
            }
        }
    }

    static void put(val &parent, val &element, int index)
    {
        val current = parent["children"][index];
        if (current.isUndefined() || current.isNull()) {
            parent.call<void>("appendChild", element);
        } else if (!current.strictlyEquals(element)) {
            parent.call<void>("insertBefore", element, current);
        }
    }

    static void trim(val &parent, int count)
    {
        while (parent["children"]["length"].as<int>() > count)
            parent["lastElementChild"].call<void>("remove");
    }
};

} // namespace

WebAccessibility::WebAccessibility() = default;

void WebAccessibility::install()
{
    if (instance)
        return;
    instance = new WebAccessibility;
    instance->setParent(qApp);
    // Qt's own view is kept empty: it would start from the root object.
    QAccessible::installRootObjectHandler([](QObject *) {});
    QAccessible::installUpdateHandler(&WebAccessibility::handleUpdate);
}

void WebAccessibility::handleUpdate(QAccessibleEvent *event)
{
    if (!instance)
        return;
    if (event->type() == QAccessible::Announcement) {
        instance->announce(static_cast<QAccessibleAnnouncementEvent *>(event)->message());
        return;
    }
    instance->scheduleSync();
}

void WebAccessibility::announce(const QString &text)
{
    val region = document().call<val>("getElementById", std::string(liveRegionId));
    if (region.isNull() || region.isUndefined())
        return;
    // Each announcement a paragraph of its own, added: a screen reader
    // reads what a live region gains, in order, once. The ones before go
    // after a while, unread again.
    val paragraph = document().call<val>("createElement", std::string("p"));
    paragraph.set("textContent", utf8(text));
    region.call<void>("appendChild", paragraph);
    while (region["children"]["length"].as<int>() > 3)
        region["firstElementChild"].call<void>("remove");
}

void WebAccessibility::scheduleSync()
{
    if (m_syncPending)
        return;
    m_syncPending = true;
    QTimer::singleShot(0, this, &WebAccessibility::sync);
}

void WebAccessibility::sync()
{
    m_syncPending = false;
    // Qt's "Enable Screen Reader" button, pressed: Qt's view stays empty
    // (its root object is never set) and adds no more such buttons.
    val root = windowsRoot();
    val enableButton = root.call<val>("querySelector", std::string("button.hidden-visually-read-by-screen-reader"));
    if (!enableButton.isNull())
        enableButton.call<void>("click");

    std::unordered_set<QAccessible::Id> seen;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        QWindow *window = widget->windowHandle();
        if (!widget->isVisible() || !window || !window->handle())
            continue;
        val windowElement = root.call<val>("getElementById", "qt-window-" + std::to_string(window->winId()));
        if (windowElement.isNull())
            continue;
        val container = windowElement.call<val>("querySelector", std::string(".qt-window-a11y-container"));
        QAccessibleInterface *top = QAccessible::queryAccessibleInterface(widget);
        if (container.isNull() || !top)
            continue;
        const Shape shape{"div", top->role() == QAccessible::PopupMenu ? "menu" : "dialog", false, true};
        val section = elementFor(top, shape);
        seen.insert(QAccessible::uniqueId(top));
        // A window by its title; a menu, which has none, by its own name.
        const QString title = widget->windowTitle();
        setAttribute(section, "aria-label", title.isEmpty() ? plain(top->text(QAccessible::Name)) : title);
        if (!section["parentElement"].strictlyEquals(container))
            container.call<void>("appendChild", section);
        section["style"].set("inset", std::string("0"));
        const qreal browserRatio = val::global("window")["devicePixelRatio"].as<double>();
        Sync sync{window, window->devicePixelRatio() / (browserRatio > 0 ? browserRatio : 1.0), seen};
        int index = 0;
        sync.children(top, section, index);
        Sync::trim(section, index);
    }
    for (auto it = elements().begin(); it != elements().end();) {
        if (seen.count(it->first)) {
            ++it;
        } else {
            it->second.call<void>("remove");
            it = elements().erase(it);
        }
    }
}

} // namespace platform

EMSCRIPTEN_BINDINGS(mirveta_accessibility)
{
    emscripten::function("mirvetaActivate", &platform::activate);
}
