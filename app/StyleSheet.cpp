#include "StyleSheet.h"

#include <QMWidgets/application/App.h>

#include <QFile>
#include <QVector>

namespace {

struct Placeholder
{
    const char* name;
    const char* normalValue;
    const char* smallValue;
};

// In replacement order; a value never holds a placeholder, so the order does not matter.
const QVector<Placeholder>& placeholders()
{
    static const QVector<Placeholder> table = {
        {"<!PANEL_BUTTON_MINWIDTH!>", "32px", "28px"},
        {"<!PANEL_BUTTON_MINHEIGHT!>", "32px", "28px"},
        {"<!MENU_FONTSIZE!>", "14px", "22px"},
        {"<!TRANSPOSER_MENU_FONTSIZE!>", "14px", "10px"},
        {"<!FAVORITES_MENU_FONTSIZE!>", "14px", "16px"},
        {"<!PUSHBUTTON_FONTSIZE!>", "14px", "14px"},
        {"<!TRANSPOSER_BUTTON_FONTSIZE!>", "14px", "11px"},
        {"<!TabHeight!>", "40px", "40px"},
        {"<!TabWidth!>", "55px", "55px"},
        {"<!TabFontSize!>", "12px", "12px"},
        {"<!PlayButtonSize!>", "48px", "48px"},
        {"<!PanelButtonFontSize!>", "16px", "16px"},
        {"<!ToolButonHeight!>", "32px", "32px"},
        {"<!ToolButonWidth!>", "50px", "50px"},
        {"<!PushButtonHeight!>", "32px", "32px"},
        {"<!ToolMenuSize!>", "44px", "44px"},
        {"<!ItemSize!>", "64px", "64px"},
        {"<!InstrumentsButonWidth!>", "128px", "128px"},
        {"<!TabScrollerWidth!>", "40px", "40px"},
    };
    return table;
}

}  // namespace

// The template is compiled into this static library; registering it here keeps the linker
// from dropping it. Outside any namespace, as the registration function's name demands.
static void registerStyleResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(app);
        return true;
    }();
    Q_UNUSED(registered)
}

QString styleSheetTemplate()
{
    registerStyleResources();
    QFile file(QStringLiteral(":/style/StyleSheet.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

QString buildStyleSheet(bool smallScreen)
{
    QString sheet = styleSheetTemplate();
    for (const Placeholder& placeholder : placeholders()) {
        const char* value = smallScreen ? placeholder.smallValue : placeholder.normalValue;
        sheet.replace(QLatin1String(placeholder.name), QLatin1String(value), Qt::CaseSensitive);
    }
    return sheet;
}

void applyStyleSheet()
{
    qApp->setStyleSheet(buildStyleSheet(QMWidgets::App::isSmallScreen()));
}

int screenSideFraction(int n)
{
    const int side = QMWidgets::App::shortestScreenSide();
    return n > 0 ? side / n : side;
}
