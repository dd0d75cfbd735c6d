/*
 * Produces the tuner window's look as one Qt style sheet text: each group function returns a list
 * of rules, and tunersStyleSheet() joins them. Many rules select widgets by object name, so those
 * strings have to match the setObjectName() calls of the widgets they are meant for. For the
 * explorer and link buttons the picture file names are made from the object name too, so a rename
 * touches code, rules and resources together. State rules such as :hover change only the
 * properties they name and take the rest from the plain rule. The text is built anew on each call.
 */
#include <QMMusic/tuners/TunersStyleSheet.h>

#include <QMMusic/common/StyleSheetRule.h>

#include <QStringList>

namespace QMMusic {

// A const at namespace scope is local to its source file by default; the extern declaration in the
// included header is what lets the explorer link to it.
const char TunersLinkButtonName[] = "ChordsAppButton";

namespace {

// The gradient runs from y 1 to y 0, so from bottom to top: light near the bottom edge, darkest at
// 0.4 of the height, light again at the top. The alpha of 127 out of 255 lets about half of what
// lies behind show through.
const char RaisedGradient[] =
    "qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:1 rgba(133,133,135,127), stop:0.4 rgba(31, 31, 33, 127), "
    "stop:0.1 rgba(133,133,135,127) )";
// The raised gradient with light and dark exchanged, used for pressed and checked buttons so that
// they look pushed in.
const char SunkenGradient[] =
    "qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:1 rgba(31, 31, 33, 127), stop:0.4 rgba(133,133,135,127), "
    "stop:0.1 rgba(31, 31, 31, 127) )";

// Four zero slices cut off no border, so the whole picture is stretched over the widget. The
// prefix ":/" is the root of the Qt resources: "app.png" gives "border-image: url(:/app.png) 0 0 0
// 0".
QString borderImage(const QString& picture)
{
    return QStringLiteral("border-image: url(:/") + picture + QStringLiteral(") 0 0 0 0");
}

// Selectors with an object name are more specific than those with a class alone, so
// QLabel#LogoLabel gets its picture although the QLabel rule matches it as well.
QStringList generalRules()
{
    const QString raised = QLatin1String(RaisedGradient);
    const QString sunken = QLatin1String(SunkenGradient);
    // A TuneButton or PanelButton that is both checked and pressed matches two state rules; both
    // set the sunken gradient, and the checked one adds the yellow text. Font, padding and radius
    // still come from the plain rule.
    return {
        styleSheetRule(QStringLiteral("QCheckBox"), {QStringLiteral("color: lightgray")}),
        styleSheetRule(QStringLiteral("QFrame#MainPage, QFrame#MainSeparator"),
                       {QStringLiteral("background: black"), QStringLiteral("border: 2px ridge gray")}),
        styleSheetRule(QStringLiteral("QFrame#TuneButtonsPanel, QFrame#TunersCommonPanel, QFrame#ModesPanel"),
                       {QStringLiteral("color: white"), QStringLiteral("background: rgba(10,10,10,140)"),
                        QStringLiteral("border: none")}),
        styleSheetRule(QStringLiteral("QLabel"),
                       {QStringLiteral("color: white"),
                        QStringLiteral("background: qradialgradient(cx:0, cy:0, radius: 1, fx:0.1, fy:0.1, stop:0.7 "
                                       "rgb(80,80,100), stop:0 rgba( 55, 60, 100, 80), stop:1 rgba( 0,0,105,50))"),
                        QStringLiteral("border-radius: 4px"), QStringLiteral("padding: 2px")}),
        styleSheetRule(QStringLiteral("QLabel#LogoLabel"), {borderImage(QStringLiteral("app.png"))}),
        styleSheetRule(
            QStringLiteral("QMenu"),
            {QStringLiteral("color: white"),
             QStringLiteral("background: qlineargradient(x1:1, y1:1, x2:0, y2:0, stop:0 rgb(10,10,10), stop:1 "
                            "rgb(80,80,80))"),
             QStringLiteral("border-radius: 5px"), QStringLiteral("border: 2px ridge gray")}),
        styleSheetRule(QStringLiteral("QMenu::item"),
                       {QStringLiteral("padding: 2px 25px 2px 20px"), QStringLiteral("border: 1px transparent"),
                        QStringLiteral("margin: 3px")}),
        // No picture for an inactive menu: a menu on screen is always active, and the one it
        // would name is no resource but a file looked up wherever the program was started.
        styleSheetRule(
            QStringLiteral("QMenu::item:selected"),
            {QStringLiteral("background-color: qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:0.1 rgb(4,12,100), "
                            "stop:0.1 rgb(0,0,155), stop:1 rgba(131,167,222,50))"),
             QStringLiteral("border-radius: 5px")}),
        styleSheetRule(QStringLiteral("QMenu::separator"),
                       {QStringLiteral("height: 1px"), QStringLiteral("background: lightgray"),
                        QStringLiteral("margin-left: 10px"), QStringLiteral("margin-right: 5px")}),
        styleSheetRule(QStringLiteral("QMenu::item:disabled"), {QStringLiteral("color: gray")}),
        styleSheetRule(QStringLiteral("QMenu::indicator"),
                       {QStringLiteral("color: white"), QStringLiteral("width: 13px"), QStringLiteral("height: 13px")}),
        styleSheetRule(QStringLiteral("QFrame#TunersExplorer"),
                       {QStringLiteral("color: white"), QStringLiteral("background-image: url(:/background.png)"),
                        QStringLiteral("border: none")}),
        styleSheetRule(QStringLiteral("QWidget#AboutDialog, QWidget#Dialog"),
                       {QStringLiteral("color: white"), QStringLiteral("background-image: url(:/aboutbackground.png)"),
                        QStringLiteral("border: none")}),
        styleSheetRule(QStringLiteral("QPushButton#TuneButton"),
                       {QStringLiteral("font: 18px bold"), QStringLiteral("border-radius: 5px"),
                        QStringLiteral("color: lightgray"), QStringLiteral("border: none"),
                        QStringLiteral("background: ") + raised}),
        styleSheetRule(QStringLiteral("QPushButton#TuneButton:pressed"), {QStringLiteral("background: ") + sunken}),
        styleSheetRule(QStringLiteral("QPushButton#TuneButton:checked"),
                       {QStringLiteral("color: yellow"), QStringLiteral("background: ") + sunken}),
        styleSheetRule(QStringLiteral("QPushButton#PanelButton"),
                       {QStringLiteral("font: 14px bold"), QStringLiteral("padding: 1px 8px 1px 8px"),
                        QStringLiteral("border-radius: 5px"), QStringLiteral("color: lightgray"),
                        QStringLiteral("border: none"), QStringLiteral("background: ") + raised}),
        styleSheetRule(QStringLiteral("QPushButton#PanelButton:pressed"), {QStringLiteral("background: ") + sunken}),
        styleSheetRule(QStringLiteral("QPushButton#PanelButton:checked"),
                       {QStringLiteral("color: yellow"), QStringLiteral("background: ") + sunken}),
    };
}

// The share and join buttons of the application's dialogs: a picture and its hover picture.
QStringList socialButtonRules()
{
    // Each row holds the object name and then the picture's base name; they are kept apart because
    // the files are in lower case and lack the word Button.
    static const char* const buttons[][2] = {
        {"FaceBookShareButton", "facebookshare"},   {"TwitterShareButton", "twittershare"},
        {"VKontakteShareButton", "vkontakteshare"}, {"EmailShareButton", "emailshare"},
        {"FaceBookJoinButton", "facebookjoin"},     {"TwitterJoinButton", "twitterjoin"},
        {"VKontakteJoinButton", "vkontaktejoin"},   {"EmailJoinButton", "emailjoin"},
    };
    QStringList rules;
    for (const auto& button : buttons) {
        const QString selector = QStringLiteral("QPushButton#") + QLatin1String(button[0]);
        const QString picture = QLatin1String(button[1]);
        // Two rules per row: EmailShareButton gets emailshare.png, and emailshare_hover.png under
        // the pointer. The suffix here is "_hover", while the explorer's pictures use "_hvr".
        rules << styleSheetRule(selector, {borderImage(picture + QStringLiteral(".png"))})
              << styleSheetRule(selector + QStringLiteral(":hover"),
                                {borderImage(picture + QStringLiteral("_hover.png"))});
    }
    return rules;
}

// The first two rules reach only buttons whose object name is PushButton. The menu-indicator rule
// names no object and so applies to every QPushButton that has a menu.
QStringList pushButtonRules()
{
    return {
        styleSheetRule(
            QStringLiteral("QPushButton#PushButton"),
            {QStringLiteral("border: 1px solid gray"), QStringLiteral("font: 14px bold"),
             QStringLiteral("border-radius: 5px"), QStringLiteral("color: lightgray"),
             QStringLiteral("padding: 1px 8px 1px 8px"),
             QStringLiteral("background: qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:1 rgb(80,80,80), stop:0.4 "
                            "rgb(31, 31, 33), stop:0.1 rgb(80,80,80) )")}),
        styleSheetRule(
            QStringLiteral("QPushButton#PushButton:pressed"),
            {QStringLiteral("background: qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:1 rgb(31, 31, 33), stop:0.4 "
                            "rgb(80,80,80), stop:0.1 rgb(31, 31, 31) )")}),
        // "midle" is what the rule has always said; Qt ignores the value and keeps its default.
        styleSheetRule(
            QStringLiteral("QPushButton::menu-indicator"),
            {QStringLiteral("margin: 1px"), QStringLiteral("subcontrol-origin: border"),
             QStringLiteral("subcontrol-position: bottom midle"), QStringLiteral("width: 9px"),
             QStringLiteral("height: 9px"), QStringLiteral("background-image: url(:/spinbox_button_dw.png)")}),
    };
}

// There is no :checked rule because the explorer leaves this button uncheckable. The order counts:
// a button held down under the pointer matches :hover and :pressed with equal weight, and the
// later rule wins.
QStringList linkButtonRules()
{
    const QString name = QLatin1String(TunersLinkButtonName);
    const QString selector = QStringLiteral("QPushButton#") + name;
    return {
        styleSheetRule(selector, {borderImage(name + QStringLiteral(".png"))}),
        styleSheetRule(selector + QStringLiteral(":hover"), {borderImage(name + QStringLiteral("_hvr.png"))}),
        styleSheetRule(selector + QStringLiteral(":pressed"), {borderImage(name + QStringLiteral("_pressed.png"))}),
    };
}

// Normal, hover, pressed or checked, and pressed or checked under the pointer.
QStringList explorerButtonRules()
{
    // Has to hold the object name of each instrument button in the explorer's table, or that
    // button has no picture; the order is free.
    static const char* const names[] = {"ViolinButton",   "ViolaButton",      "CelloButton", "DoubleBassButton",
                                        "GuitarButton",   "BassGuitarButton", "BanjoButton", "UkuleleButton",
                                        "MandolinButton", "BalalaikaButton",  "DombraButton"};
    QStringList rules;
    for (const char* nameText : names) {
        const QString name = QLatin1String(nameText);
        const QString button = QStringLiteral("QPushButton#") + name;
        // The cello's face has always been filed under the library's own picture folder.
        const QString normalPicture = name == QLatin1String("CelloButton")
                                          ? QStringLiteral("_resources/imgs/CelloButton.png")
                                          : name + QStringLiteral(".png");
        // Four rules per button, so ViolinButton uses ViolinButton.png and the same name with
        // _hvr, _pressed and _pressed_hvr. The selector is repeated after each comma because the
        // parts are independent: a bare :checked would match any checked widget. The last rule
        // wins over the two before it because it names two states.
        rules << styleSheetRule(button, {borderImage(normalPicture)})
              << styleSheetRule(button + QStringLiteral(":hover"), {borderImage(name + QStringLiteral("_hvr.png"))})
              << styleSheetRule(button + QStringLiteral(":pressed, ") + button + QStringLiteral(":checked"),
                                {borderImage(name + QStringLiteral("_pressed.png"))})
              << styleSheetRule(button + QStringLiteral(":pressed:hover, ") + button + QStringLiteral(":checked:hover"),
                                {borderImage(name + QStringLiteral("_pressed_hvr.png"))});
    }
    return rules;
}

}  // namespace

QString tunersStyleSheet()
{
    // The groups share no selector, so their order does not affect the result; order matters only
    // inside a group.
    const QStringList rules =
        generalRules() + socialButtonRules() + pushButtonRules() + linkButtonRules() + explorerButtonRules();
    // White space between rules has no meaning in a style sheet, so a single space is enough.
    return rules.join(QLatin1Char(' '));
}

}  // namespace QMMusic
