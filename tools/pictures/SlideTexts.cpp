#include "SlideTexts.h"

namespace SlideTexts {

namespace {

struct Texts
{
    const char* title;
    const char* body;
};

// UTF-8 source text.
const Texts english[SlideCount] = {
    {"Welcome to Strumbrella",
     "Chords for piano, guitar, bass, ukulele, banjo, mandolin and balalaika: see them, hear them and collect "
     "them in one window. These pages show you how."},
    {"Choose your instrument",
     "Press the Instruments button in the menu bar and pick one of the seven instruments. The chord you are "
     "looking at comes along to the new instrument."},
    {"Pick a chord",
     "Choose the root in the upper rows (naturals, flats, sharps) and the chord type below; the blank button is "
     "the major chord. All views show the chord at once."},
    {"One chord, three views",
     "The diagram shows where to press, the tablature gives the fret of every string and the photograph shows "
     "the fingers on the neck. Drag any view into another program as a picture."},
    {"Listen to it",
     "Press the play button to hear the chord: all its notes sound together, as when you strum the strings or "
     "strike the keys. Check your tuning against it."},
    {"Build a chord sequence",
     "Press + to add the chord to the strip below and − to remove one. Click a chord in the strip to see and "
     "hear it again; Transpose moves the whole sequence up or down."},
    {"Keep your favourites",
     "Save a sequence under a name of your own and open it again from the Favorites menu. Delete removes the "
     "ones you no longer need."},
    {"The menu bar",
     "Open this introduction again, share the program with friends, follow our news, and find updates and the "
     "About box in the application menu."},
};

const Texts german[SlideCount] = {
    {"Willkommen bei Strumbrella",
     "Akkorde für Klavier, Gitarre, Bass, Ukulele, Banjo, Mandoline und Balalaika: ansehen, anhören und "
     "sammeln – alles in einem Fenster. Diese Seiten zeigen, wie es geht."},
    {"Instrument wählen",
     "Drücken Sie in der Menüleiste auf „Instruments“ und wählen Sie eines der sieben Instrumente. Der "
     "gezeigte Akkord wird auf das neue Instrument übernommen."},
    {"Akkord auswählen",
     "Wählen Sie oben den Grundton (Stammtöne, mit b, mit #) und darunter die Akkordart; die leere Taste ist "
     "der Durakkord. Alle Ansichten zeigen den Akkord sofort."},
    {"Ein Akkord, drei Ansichten",
     "Das Griffbild zeigt, wo Sie greifen, die Tabulatur nennt den Bund jeder Saite, und das Foto zeigt die "
     "Finger auf dem Hals. Ziehen Sie eine Ansicht als Bild in ein anderes Programm."},
    {"Anhören",
     "Mit der Wiedergabetaste erklingt der Akkord: alle Töne zugleich, wie angeschlagen. So prüfen Sie auch "
     "Ihre Stimmung."},
    {"Akkordfolgen bauen",
     "Mit + fügen Sie den Akkord der Leiste unten hinzu, mit − entfernen Sie einen. Ein Klick auf einen "
     "Akkord der Leiste zeigt und spielt ihn; „Transpose“ verschiebt die ganze Folge nach oben oder unten."},
    {"Favoriten behalten",
     "Speichern Sie eine Folge unter einem eigenen Namen und öffnen Sie sie im Menü „Favorites“ wieder. Mit "
     "„Delete“ entfernen Sie, was Sie nicht mehr brauchen."},
    {"Die Menüleiste",
     "Hier öffnen Sie diese Einführung erneut, empfehlen das Programm weiter, folgen unseren Neuigkeiten und "
     "finden im Programmmenü Updates und die Programminfo."},
};

const Texts russian[SlideCount] = {
    {"Добро пожаловать в Strumbrella",
     "Аккорды для фортепиано, гитары, баса, укулеле, банджо, мандолины и балалайки: смотрите, слушайте и "
     "собирайте их в одном окне. Эти страницы покажут, как это сделать."},
    {"Выберите инструмент",
     "Нажмите кнопку «Instruments» в строке меню и выберите один из семи инструментов. Показанный аккорд "
     "перейдёт на новый инструмент."},
    {"Выберите аккорд",
     "В верхних рядах выберите основной тон (чистые, с бемолем, с диезом), ниже — вид аккорда; пустая кнопка — "
     "мажор. Аккорд сразу появится на всех видах."},
    {"Один аккорд — три вида",
     "Схема показывает, где прижимать струны, табулатура — лад каждой струны, фотография — пальцы на грифе. "
     "Любой вид можно перетащить в другую программу как картинку."},
    {"Послушайте",
     "Кнопка воспроизведения играет аккорд: все его ноты звучат одновременно, как при ударе по струнам или "
     "клавишам. По нему удобно проверить строй."},
    {"Последовательность аккордов",
     "Кнопка + добавляет аккорд в полосу внизу, кнопка − удаляет. Щелчок по аккорду в полосе показывает и "
     "играет его; «Transpose» сдвигает всю последовательность вверх или вниз."},
    {"Избранное",
     "Сохраните последовательность под своим именем и откройте её снова в меню «Favorites». «Delete» удаляет "
     "то, что больше не нужно."},
    {"Строка меню",
     "Здесь можно снова открыть это введение, поделиться программой с друзьями, следить за нашими новостями, "
     "а в меню программы — найти обновления и сведения о программе."},
};

const Texts* textsFor(const QString& language)
{
    if (language == QLatin1String("de"))
        return german;
    if (language == QLatin1String("ru"))
        return russian;
    return english;
}

}  // namespace

QStringList languages()
{
    return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ru")};
}

Slide slide(const QString& language, int index)
{
    const Texts& texts = textsFor(language)[index];
    return {QString::fromUtf8(texts.title), QString::fromUtf8(texts.body)};
}

QStringList menuBarLabels(const QString& language)
{
    if (language == QLatin1String("de"))
        return {QStringLiteral("Einführung"), QStringLiteral("Mehr"), QStringLiteral("Teilen"),
                QStringLiteral("Folgen"), QStringLiteral("Menü")};
    if (language == QLatin1String("ru"))
        return {QStringLiteral("Введение"), QStringLiteral("Ещё"), QStringLiteral("Поделиться"),
                QStringLiteral("Подписаться"), QStringLiteral("Меню")};
    return {QStringLiteral("Introduction"), QStringLiteral("More"), QStringLiteral("Share"),
            QStringLiteral("Join us"), QStringLiteral("Menu")};
}

}  // namespace SlideTexts
