/*
 * Checks vCard, vCardField and vCardFieldParam: encoding as versions 2.1 and 3.0, decoding of
 * single lines, whole texts and files, lookup, validity, and the time taken by very large or
 * broken input. Decoded cards are turned into short strings by the describe functions, so that a
 * comparison shows name, parameter groups, values and field order at once. The functions ending in
 * Export return the expected strings for fixture files, which are read from Qt resources. Files
 * are written mostly to temporary folders, so the tests leave nothing for each other.
 */
#include <TestMain.h>

#include <MTools/vCard.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

// Needed for these types to serve as table columns in addColumn and QFETCH. The macro must stand
// outside any namespace, and a QList of a declared type, such as Params, is then covered as well.
Q_DECLARE_METATYPE(vCard)
Q_DECLARE_METATYPE(vCardField)
Q_DECLARE_METATYPE(vCardFieldParam)

namespace {

using Params = QList<vCardFieldParam>;

vCardFieldParam type(const QString& value)
{
    return vCardFieldParam(value, vCardFieldParam::Type);
}

vCardFieldParam other(const QString& value)
{
    return vCardFieldParam(value, vCardFieldParam::Other);
}

// "NAME{T=HOME,O=X}: first|second": name, parameters as group letter and value, value components.
QString describe(const vCardField& field)
{
    // Indexed by the number of the group, so the letters must keep the order of the enumerators:
    // Type, Encoding, Charset, Other.
    static const char groupLetters[] = "TECO";
    QStringList params;
    for (const vCardFieldParam& param : field.params()) {
        const int group = param.group();
        // A group outside the four shows as ? instead of reading past the letters.
        const QChar letter = group >= 0 && group < 4 ? QLatin1Char(groupLetters[group]) : QLatin1Char('?');
        params << QStringLiteral("%1=%2").arg(letter).arg(param.value());
    }
    // The three arguments go in with one call, so a percent sign followed by a digit inside a name
    // or value is not taken for a place marker.
    return QStringLiteral("%1{%2}: %3")
        .arg(field.name(), params.join(QLatin1Char(',')), field.values().join(QLatin1Char('|')));
}

// Keeps the fields in card order, so comparing the lists checks the order too.
QStringList describe(const vCard& card)
{
    QStringList lines;
    for (const vCardField& field : card.fields())
        lines << describe(field);
    return lines;
}

// A card without fields gives an empty list and still counts, which tells "one empty card" from
// "no card".
QList<QStringList> describe(const QList<vCard>& cards)
{
    QList<QStringList> result;
    for (const vCard& card : cards)
        result << describe(card);
    return result;
}

// Expects bare LF line ends; a text that already has CR LF would get a second CR. The text is
// taken by value, so the caller's copy stays as it was.
QByteArray withCrLf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

// Quoted-printable decoding, enough to show that joined soft line breaks still decode.
QString decodeQuotedPrintable(const QString& text)
{
    // The bytes are collected first and decoded as UTF-8 at the end, because one letter can span
    // several escapes: =D0=9F is the single letter П.
    QByteArray bytes;
    // The input must be plain ASCII, as quoted-printable text is; characters beyond Latin-1 would
    // be lost here.
    const QByteArray in = text.toLatin1();
    for (int i = 0; i < in.size(); ++i) {
        // An = with fewer than two characters behind it is copied as it stands, which keeps mid()
        // within the text.
        if (in[i] == '=' && i + 2 < in.size()) {
            bytes += QByteArray::fromHex(in.mid(i + 1, 2));
            // Skips the two hex digits; the loop itself steps over the =.
            i += 2;
        } else {
            bytes += in[i];
        }
    }
    return QString::fromUtf8(bytes);
}

// A phone's vCard 2.1 export: quoted-printable Cyrillic with a soft line break, bare TEL types,
// a base64 picture indented by two blanks and closed by an empty line, a URL and a time stamp.
const char* const kPhoneExport21 =
    "BEGIN:VCARD\n"
    "VERSION:2.1\n"
    "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=9F=D0=B5=D1=82=D1=80=D0=BE=D0=B2;=D0=98=D0=B2=D0=B0=D0=BD;;;\n"
    "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=98=D0=B2=D0=B0=D0=BD=20=D0=9F=D0=B5=D1=82=D1=80=D0=BE=D0=B2\n"
    "TEL;CELL;PREF:+7 912 345-67-89\n"
    "TEL;HOME;VOICE:+7 495 123-45-67\n"
    "TEL;WORK;FAX:+7 495 765-43-21\n"
    "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=92=D1=81=D1=82=D1=80=D0=B5=D1=87=D0=B0=20=D0=B2=20=\n"
    "10:30=20=D0=B2=20=D0=BA=D0=B0=D1=84=D0=B5\n"
    "PHOTO;ENCODING=BASE64;TYPE=JPEG:\n"
    "  /9j/4AAQSkZJRgABAQEAYABgAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8U\n"
    "  HRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgN\n"
    "  Dw==\n"
    "\n"
    "EMAIL;PREF;INTERNET:ivan.petrov@example.org\n"
    "URL:https://example.org/~ivan\n"
    "REV:2008-04-24T19:52:43Z\n"
    "END:VCARD\n";

// An address book's vCard 3.0 export: UTF-8 Cyrillic, lower-case type parameters, item groups,
// NOTE and ADR folded at 75 octets with one blank, a folded base64 picture, an escaped colon.
const char* const kAddressBookExport30 =
    "BEGIN:VCARD\n"
    "VERSION:3.0\n"
    "PRODID:-//Example Corp.//Address Book 1.0//EN\n"
    "N:Смирнова;Анна;Сергеевна;;\n"
    "FN:Анна Смирнова\n"
    "ORG:Пример;Отдел продаж\n"
    "TEL;type=CELL;type=VOICE;type=pref:+7 (916) 555-01-02\n"
    "TEL;type=WORK;type=VOICE:+7 (495) 555-03-04\n"
    "item1.TEL:+49 30 1234567\n"
    "item1.X-ABLabel:Berlin\n"
    "item2.ADR;type=HOME;type=pref:;;ул. Тверская\\, д. 7;Москва;;125\n"
    " 009;Россия\n"
    "NOTE:Позвонить после 18:00. Любит джаз\\, предпочитает встречи у мет\n"
    " ро.\n"
    "URL;type=pref:http://example.com/anna\n"
    "BDAY:1985-02-28\n"
    "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgICAgMCAgIDAwMDBAYEBAQEBAgGBgUG\n"
    " CQgKCgkICQkKDA8MCgsOCwkJDRENDg8QEBEQCgwSExIQEw8QEBD/\n"
    " 2wBDAQMDAwQDBAgEBAgQCwkL\n"
    "X-ABUID:5AD380FD-B2DE-4261-BA99-DE1D1DB52FBE\\:ABPerson\n"
    "END:VCARD\n";

// A web mail export: two cards with CR LF line ends, comma-separated types and text around them.
const char* const kWebMailExport30 =
    "Exported contacts\n"
    "BEGIN:VCARD\n"
    "VERSION:3.0\n"
    "FN:Jane Q. Public\n"
    "N:Public;Jane;Q.;;\n"
    "EMAIL;TYPE=INTERNET;TYPE=HOME:jane@example.com\n"
    "TEL;TYPE=HOME,VOICE:+1 555 0100\n"
    "TEL;TYPE=CELL:+1 555 0199\n"
    "ADR;TYPE=WORK:;;1 Main St;Springfield;IL;62701;USA\n"
    "END:VCARD\n"
    "-- separator --\n"
    "BEGIN:VCARD\n"
    "VERSION:3.0\n"
    "FN:John Roe\n"
    "TEL;TYPE=WORK,VOICE,PREF:+1 555 0142\n"
    "END:VCARD\n"
    "trailing text\n";


// What the big address books write, each in its own file: fields exactly as read.
QList<QStringList> googleExport()
{
    // Two cards behind a byte-order mark, CR LF, a NOTE folded at 75 octets, an escaped colon.
    return {{"FN{}: Lucía Fernández", "N{}: Fernández|Lucía|||", "EMAIL{T=INTERNET,T=HOME}: lucia.fernandez@example.es",
             "EMAIL{T=INTERNET,T=WORK}: lfernandez@example.com", "TEL{T=CELL}: +34 612 34 56 78",
             "TEL{T=WORK}: +34 915 55 01 23", "ADR{T=HOME}: ||Calle Mayor 12\\, 3º B|Madrid||28013|España",
             "ORG{}: Ejemplo S.L.", "TITLE{}: Directora de proyectos", "BDAY{}: 1988-11-05",
             "URL{}: https\\://example.es/lucia", "X-ABLabel{}: PROFILE",
             "NOTE{}: Conocida en la conferencia de Valencia. Prefiere el correo a las llamadas telefónicas.",
             "CATEGORIES{}: myContacts,Trabajo"},
            {"FN{}: Tomás Ruiz", "N{}: Ruiz|Tomás|||", "TEL{T=CELL}: +34 699 00 11 22", "CATEGORIES{}: myContacts"}};
}

// The group prefixes are gone from the names, so an X-ABLabel belongs to the field before it by
// position alone. The folded picture is one value without the fold blanks.
QList<QStringList> appleExport()
{
    // LF, lower-case types, item groups, a picture folded with one blank.
    return {{"PRODID{}: -//Apple Inc.//macOS 14.2//EN", "N{}: Lindqvist|Åsa|||", "FN{}: Åsa Lindqvist",
             "ORG{}: Exempel AB|Utveckling", "TITLE{}: Utvecklare", "EMAIL{T=INTERNET,T=pref}: asa.lindqvist@example.se",
             "X-ABLabel{}: _$!<Other>!$_", "TEL{T=CELL,T=VOICE,T=pref}: +46 70 123 45 67",
             "TEL{T=HOME,T=VOICE}: +46 8 123 456 78", "ADR{T=HOME,T=pref}: ||Storgatan 7|Göteborg||411 38|Sverige",
             "X-ABADR{}: se", "URL{T=pref}: https://example.se/asa", "X-ABLabel{}: _$!<HomePage>!$_",
             "BDAY{}: 1979-06-21",
             "PHOTO{E=b,T=JPEG}: /9j/4AAQSkZJRgABAQAASABIAAD/4QBMRXhpZgAATU0AKgAAAAgAAYdpAAQAAAABAAAAGgAAAAA"
             "AA6ABAAMAAAABAAEAAKACAAQAAAABAAAAQKADAAQAAAABAAAAQAAAAAD/7QA4UGhvdG9zaG9wIDMu"
             "MAA4QklNBAQAAAAAAAA4QklNBCUAAAAAABDUHYzZjwCyBOmACZjs+EJ+/8AAEQgAQABAAwEiAAIR"
             "AQMRAf/EAB8AAAEFAQEBAQEBAAAAAAAAAAABAgMEBQYHCAkKC//E",
             "X-ABUID{}: 0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0:ABPerson"}};
}

// Bare types such as CELL are filed under Other, since 2.1 does not say that they are types. The
// quoted-printable escapes stay undecoded; only the soft line break is removed, so the NOTE is one
// value.
QList<QStringList> androidExport()
{
    // CR LF, quoted-printable UTF-8 with a soft line break, bare types, a picture closed by an empty line.
    return {{"N{C=UTF-8,E=QUOTED-PRINTABLE}: =C3=96zt=C3=BCrk|Ay=C5=9Fe|||",
             "FN{C=UTF-8,E=QUOTED-PRINTABLE}: Ay=C5=9Fe=20=C3=96zt=C3=BCrk",
             "X-ANDROID-CUSTOM{C=UTF-8,E=QUOTED-PRINTABLE}: vnd.android.cursor.item/nickname|Ay=C5=9Fe|1|||||||||||||",
             "TEL{O=CELL}: +90 532 123 45 67", "TEL{O=HOME}: +90 212 123 45 67",
             "EMAIL{O=HOME}: ayse.ozturk@example.com.tr",
             "ADR{O=HOME,C=UTF-8,E=QUOTED-PRINTABLE}: ||=C4=B0stiklal Caddesi 10|=C4=B0stanbul||34433|T=C3=BCrkiye",
             "NOTE{C=UTF-8,E=QUOTED-PRINTABLE}: Kahve molas=C4=B1nda tan=C4=B1=C5=9Ft=C4=B1k, pazartesi g=C3=BCnleri arar.",
             "PHOTO{E=BASE64,O=JPEG}: /9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgICAgMCAgIDAwMDBAYEBAQEBAgGBgUGCQgKCgkI"
             "CQkKDA4MCgsOCwkJDRENDg8QEBEQCgwSExIQEw8QEBD/2wBDAQMDAwQDBAgEBAgQCwkLEBAQEBAQ"
             "EBAQEBAQEBAQEBAQEBAQEBAQEBAQ=="}};
}

// Single bytes are converted by the named character set, so ü and € appear as characters while the
// parameter still says Windows-1252. In the LABEL the escapes stay as read: =DF is not turned into
// ß.
QList<QStringList> outlookExport()
{
    // CR LF, text in Windows-1252 (ü, ß, € and an en dash as single bytes), a quoted-printable label.
    return {{"N{O=LANGUAGE=de,C=Windows-1252}: Müller|Hans", "FN{C=Windows-1252}: Hans Müller",
             "ORG{C=Windows-1252}: Bäckerei Müller", "TITLE{C=Windows-1252}: Geschäftsführer",
             "NOTE{C=Windows-1252}: 5 € Rabatt bei Abholung – nur samstags", "TEL{O=WORK,O=VOICE}: (0221) 123456",
             "TEL{O=CELL,O=VOICE}: 0171 1234567",
             "ADR{O=WORK,O=PREF,C=Windows-1252}: ||Domstraße 1|Köln||50667|Deutschland",
             "LABEL{O=WORK,O=PREF,C=Windows-1252,E=QUOTED-PRINTABLE}: Domstra=DFe 1=0D=0AK=F6ln 50667",
             "X-MS-OL-DEFAULT-POSTAL-ADDRESS{}: 2", "EMAIL{O=PREF,O=INTERNET}: hans.mueller@example.de",
             "X-MS-OL-DESIGN{C=utf-8}: <card xmlns=\"http://schemas.microsoft.com/office/outlook/12/"
             "electronicbusinesscards\" ver=\"1.0\" layout=\"left\"><img align=\"fit\" area=\"16\" "
             "use=\"cardpicture\"/></card>",
             "REV{}: 20240115T093000Z"}};
}

// A quoted list is split only for TYPE. Other quoted parameters keep their quotes and everything
// within, colon and semicolon included. The semicolon in the first TEL value stands outside quotes
// and therefore makes ext=42 a second component.
QList<QStringList> version4Export()
{
    // CR LF, quoted type lists, a quoted label holding a colon and a semicolon, values that are addresses.
    return {{"FN{}: Camille Dubois", "N{}: Dubois|Camille||Dr.|", "GENDER{}: F", "BDAY{}: --0412",
             "ANNIVERSARY{}: 20150620T1500+0200", "LANG{O=PREF=1}: fr", "LANG{O=PREF=2}: en",
             "ORG{T=work}: Exemple SARL", "TEL{O=VALUE=uri,T=work,T=voice,O=PREF=1}: tel:+33-1-23-45-67-89|ext=42",
             "TEL{O=VALUE=uri,T=home,T=cell}: tel:+33-6-12-34-56-78", "EMAIL{T=work}: camille.dubois@example.fr",
             "ADR{T=work,O=GEO=\"geo:48.8698,2.3318\",O=LABEL=\"Exemple SARL\\nBureau: 3e étage; porte B\\n"
             "12 rue de la Paix\\n75002 Paris\"}: ||12 rue de la Paix|Paris||75002|France",
             "GEO{T=work}: geo:48.8698,2.3318", "TZ{}: Europe/Paris", "URL{T=home}: https://camille.example.fr",
             "KEY{T=work,O=MEDIATYPE=application/pgp-keys}: https://camille.example.fr/key.asc"}};
}

}  // namespace

// The slots run in the order declared here: encoding, decoding, building and lookup, files, then
// large and broken input. The class has no data members, so a test can be moved or run alone.
class TestVCard : public QObject
{
    Q_OBJECT

private slots:
    void encodeCard_data();
    void encodeCard();
    void encodeParameterOrder_data();
    void encodeParameterOrder();
    void encodeUpperCasesNamesAndParametersOnly();
    void unknownVersionGivesEmptyText();

    void decodeLine_data();
    void decodeLine();

    void decodeAllLines_data();
    void decodeAllLines();
    void writtenCardReadsBackTheSame_data();
    void writtenCardReadsBackTheSame();
    void decodeRealisticExports_data();
    void decodeRealisticExports();
    void quotedPrintableSoftBreaksStillDecode();
    void readsTheExportsOfTheBigAddressBooks_data();
    void readsTheExportsOfTheBigAddressBooks();

    void factories_data();
    void factories();
    void fieldLookup_data();
    void fieldLookup();
    void validity_data();
    void validity();

    void fileRoundTrip();
    void textReadInAnotherCharacterSetIsWrittenAsUtf8();
    void fileNamesWithCyrillicLetters();
    void fileFailures();
    void failedWriteIsReported();

    void hostileInputEndsQuickly_data();
    void hostileInputEndsQuickly();
    void tenThousandCards();
};

void TestVCard::encodeCard_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("expected");
    // Version 3.0 gathers the types behind one TYPE= with commas, 2.1 writes them bare with
    // semicolons. In both, nothing follows END:VCARD, not even a line end.
    QTest::newRow("3.0") << int(vCard::Version30)
                         << QByteArray("BEGIN:VCARD\nVERSION:3.0\nN:Family;Given;;;\nTEL;TYPE=HOME,VOICE:123\nEND:VCARD");
    QTest::newRow("2.1") << int(vCard::Version21)
                         << QByteArray("BEGIN:VCARD\nVERSION:2.1\nN:Family;Given;;;\nTEL;HOME;VOICE:123\nEND:VCARD");
}

void TestVCard::encodeCard()
{
    QFETCH(int, version);
    QFETCH(QByteArray, expected);
    vCard card;
    // The given name comes first in the call but second in the field, which starts with the family
    // name. The three empty parts are still written, giving Family;Given;;; with its closing
    // semicolons.
    card.addField(vCardField::makeName(QStringLiteral("Given"), QStringLiteral("Family"), QString(), QString(),
                                       QString(), Params()));
    card.addField(vCardField(QStringLiteral("TEL"), QStringLiteral("123"),
                             Params{type(QStringLiteral("home")), type(QStringLiteral("voice"))}));
    QCOMPARE(card.encode(version), expected);
}

void TestVCard::encodeParameterOrder_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("expected");
    // For the same four parameters, 3.0 writes type, other, character set, encoding, while 2.1
    // writes type, encoding, character set, other.
    QTest::newRow("3.0") << int(vCard::Version30) << QByteArray("TYPE=PREF;X-Y;CHARSET=UTF-8;ENCODING=B");
    QTest::newRow("2.1") << int(vCard::Version21) << QByteArray("PREF;ENCODING=B;CHARSET=UTF-8;X-Y");
}

void TestVCard::encodeParameterOrder()
{
    QFETCH(int, version);
    QFETCH(QByteArray, expected);
    const Params params{type(QStringLiteral("pref")), vCardFieldParam(QStringLiteral("b"), vCardFieldParam::Encoding),
                        vCardFieldParam(QStringLiteral("utf-8"), vCardFieldParam::Charset),
                        other(QStringLiteral("x-y"))};
    // Checked on the list alone first, then inside a field, which puts the name and a semicolon in
    // front and the colon behind.
    QCOMPARE(vCardFieldParam::encodeList(params, version), expected);
    const vCardField field(QStringLiteral("tel"), QStringLiteral("1"), params);
    QCOMPARE(field.encode(version), "TEL;" + expected + ":1");
}

// The value "abc" stays in small letters in both versions; only field name and parameters are
// raised.
void TestVCard::encodeUpperCasesNamesAndParametersOnly()
{
    const vCardField field(QStringLiteral("tel"), QStringList{QStringLiteral("abc"), QStringLiteral("Дом €")},
                           Params{type(QStringLiteral("home")), other(QStringLiteral("x-метка-€"))});
    // Only ASCII letters change case: UTF-8 bytes of parameters survive untouched.
    QCOMPARE(QString::fromUtf8(field.encode(vCard::Version21)), QStringLiteral("TEL;HOME;X-метка-€:abc;Дом €"));
    QCOMPARE(QString::fromUtf8(field.encode(vCard::Version30)),
             QStringLiteral("TEL;TYPE=HOME;X-метка-€:abc;Дом €"));
}

void TestVCard::unknownVersionGivesEmptyText()
{
    vCard card;
    card.addField(vCardField(QStringLiteral("FN"), QStringLiteral("A"), QString()));
    const vCardFieldParam param(QStringLiteral("home"), vCardFieldParam::Type);
    // Numbers that are neither of the two known versions. Card, field, parameter and parameter
    // list must each answer with empty bytes rather than with text in some default version.
    for (int version : {-1, 2, 3}) {
        QVERIFY(card.encode(version).isEmpty());
        QVERIFY(card.fields().first().encode(version).isEmpty());
        QVERIFY(param.encode(version).isEmpty());
        QVERIFY(vCardFieldParam::encodeList(Params{param}, version).isEmpty());
    }
}

void TestVCard::decodeLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("expected");
    // The decoder does not guess that HOME is a type. A card written as 2.1 therefore comes back
    // with its types in the Other group, as fileRoundTrip shows.
    QTest::newRow("2.1 bare types are others") << QByteArray("TEL;HOME;VOICE:123") << QStringList{"TEL{O=HOME,O=VOICE}: 123"};
    // One TYPE with a comma list becomes two parameters, the same as two separate TYPE entries
    // would give.
    QTest::newRow("3.0 comma types") << QByteArray("TEL;TYPE=HOME,VOICE:123") << QStringList{"TEL{T=HOME,T=VOICE}: 123"};
    // The keywords ENCODING and CHARSET are recognised in any case and dropped, the group stands
    // for them. LANGUAGE has no group of its own, so its keyword stays in the value.
    QTest::newRow("parameter groups") << QByteArray("NOTE;encoding=QUOTED-PRINTABLE;Charset=utf-8;LANGUAGE=de:x")
                                      << QStringList{"NOTE{E=QUOTED-PRINTABLE,C=utf-8,O=LANGUAGE=de}: x"};
    // Five components: two names and three empty ones. Dropping the empty tail would shift or lose
    // positions that N and ADR depend on.
    QTest::newRow("components keep empty pieces") << QByteArray("N:Family;Given;;;")
                                                  << QStringList{"N{}: Family|Given|||"};
    // Everything after the first colon belongs to the value.
    QTest::newRow("colon in value") << QByteArray("NOTE:a:b") << QStringList{"NOTE{}: a:b"};
    QTest::newRow("url") << QByteArray("URL:https://example.org:8080/a") << QStringList{"URL{}: https://example.org:8080/a"};
    QTest::newRow("time stamp") << QByteArray("REV:2008-04-24T19:52:43Z") << QStringList{"REV{}: 2008-04-24T19:52:43Z"};
    QTest::newRow("picture by address") << QByteArray("PHOTO;VALUE=URI:http://example.org/p.jpg")
                                        << QStringList{"PHOTO{O=VALUE=URI}: http://example.org/p.jpg"};
    // An empty value is still one component, an empty text, and so a complete field.
    QTest::newRow("empty value") << QByteArray("NOTE:") << QStringList{"NOTE{}: "};
    // Without a colon there is no name to separate from a value, so the line gives no field.
    QTest::newRow("no colon") << QByteArray("just text") << QStringList();
    // VERSION is not kept as a field; encode writes the line itself for the version asked for.
    QTest::newRow("version") << QByteArray("VERSION:3.0") << QStringList();
    // decodeLine also takes several lines at once and passes over BEGIN and END, so only FN is
    // left.
    QTest::newRow("card delimiters") << QByteArray("BEGIN:VCARD\nFN:A\nEND:VCARD") << QStringList{"FN{}: A"};
    QTest::newRow("delimiters in any case") << QByteArray("begin:vcard\nFN:A\nEnd:VCard") << QStringList{"FN{}: A"};
    // In Windows-1252 the byte FC is ü and 80 is €. Read as UTF-8, both would be invalid.
    QTest::newRow("value in the named character set") << QByteArray("FN;CHARSET=Windows-1252:M\xfcller \x80")
                                                        << QStringList{"FN{C=Windows-1252}: Müller €"};
    QTest::newRow("unknown character set reads as UTF-8") << QByteArray("FN;CHARSET=x-none:Müller")
                                                           << QStringList{"FN{C=x-none}: Müller"};
    // The comma inside the quotes still separates types, and the quotes themselves are dropped.
    QTest::newRow("quoted type list gives its types") << QByteArray("TEL;TYPE=\"work,voice\";PREF=1:1")
                                                      << QStringList{"TEL{T=work,T=voice,O=PREF=1}: 1"};
    QTest::newRow("quoted single type") << QByteArray("TEL;TYPE=\"cell\":1") << QStringList{"TEL{T=cell}: 1"};
    // Colon and semicolon lose their meaning inside quotes: the value starts only at the colon
    // after the closing quote.
    QTest::newRow("colon and semicolon inside quotes")
        << QByteArray("ADR;LABEL=\"Floor 2; Desk: 7\":;;Main St") << QStringList{"ADR{O=LABEL=\"Floor 2; Desk: 7\"}: ||Main St"};
    // A quote that is never closed must not swallow the rest of the line, so the colon separates
    // again and the lone quote stays in the parameter.
    QTest::newRow("quote left open") << QByteArray("NOTE;X=\"a:b") << QStringList{"NOTE{O=X=\"a}: b"};
    // The length 8 puts the zero byte and the text behind it into the input; without it the array
    // would already end at "ab".
    QTest::newRow("stops at a zero byte") << QByteArray("FN:ab\0cd", 8) << QStringList{"FN{}: ab"};
}

void TestVCard::decodeLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, expected);
    QStringList found;
    for (const vCardField& field : vCardField::decodeLine(line))
        found << describe(field);
    QCOMPARE(found, expected);
}

void TestVCard::decodeAllLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QStringList>>("expected");
    // The body must end with a line end, or END:VCARD would run on from its last line.
    auto card = [](const QByteArray& body) { return "BEGIN:VCARD\nVERSION:3.0\n" + body + "END:VCARD\n"; };

    QTest::newRow("item group removed") << card("item1.TEL;type=CELL:555\n")
                                        << QList<QStringList>{{"TEL{T=CELL}: 555"}};
    QTest::newRow("upper-case item group") << card("ITEM12.EMAIL:a@b.cc\n")
                                           << QList<QStringList>{{"EMAIL{}: a@b.cc"}};
    // Only "item" followed by digits counts as a group to remove; other prefixes stay part of the
    // name.
    QTest::newRow("other groups kept") << card("itemX.TEL:5\nwork.TEL:6\n")
                                       << QList<QStringList>{{"itemX.TEL{}: 5", "work.TEL{}: 6"}};
    // Runs of blanks and tabs become one blank, and blanks at the end of the line vanish.
    QTest::newRow("blanks collapse") << card("NOTE:a  b \t c \n")
                                     << QList<QStringList>{{"NOTE{}: a b c"}};
    // The second card has no END before the text stops, so its FN is lost with it.
    QTest::newRow("missing END drops the card") << card("FN:A\n") + "BEGIN:VCARD\nFN:B\n"
                                                << QList<QStringList>{{"FN{}: A"}};
    QTest::newRow("BEGIN and END in any case") << QByteArray("begin:vcard\nFN:A\nEnd:VCard\n")
                                               << QList<QStringList>{{"FN{}: A"}};
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + card("FN:A\n") << QList<QStringList>{{"FN{}: A"}};
    // Files joined end to end leave a mark in the middle; it must not hide the BEGIN that follows
    // it.
    QTest::newRow("byte-order mark of a second file") << card("FN:A\n") + "\xEF\xBB\xBF" + card("FN:B\n")
                                                      << QList<QStringList>{{"FN{}: A"}, {"FN{}: B"}};
    // Of the two blanks before y, the first marks the fold and the second belongs to the text,
    // which gives "x y".
    QTest::newRow("CR line ends") << card("FN:A\nNOTE:x\n  y\n").replace('\n', '\r')
                                  << QList<QStringList>{{"FN{}: A", "NOTE{}: x y"}};
    // There is no field yet to continue, so the indented line is read as a field of its own.
    QTest::newRow("indented line after BEGIN")
        << QByteArray("BEGIN:VCARD\n X-STRAY:1\nFN:A\nEND:VCARD\n") << QList<QStringList>{{"X-STRAY{}: 1", "FN{}: A"}};
    // Outside a card nothing can be continued: the stray line joins neither the card before nor
    // the one after.
    QTest::newRow("indented line after END")
        << QByteArray("BEGIN:VCARD\nFN:A\nEND:VCARD\n stray\nBEGIN:VCARD\nFN:B\nEND:VCARD\n")
        << QList<QStringList>{{"FN{}: A"}, {"FN{}: B"}};
    QTest::newRow("CR LF") << withCrLf(card("FN:A\nNOTE:x\n")) << QList<QStringList>{{"FN{}: A", "NOTE{}: x"}};
    // A list holding one empty list: the card exists, it only has no fields.
    QTest::newRow("empty card") << card("") << QList<QStringList>{QStringList()};
    // Blanks at both ends of a picture line are dropped, those in the middle stay: "CC CC". No
    // empty line is needed before END.
    QTest::newRow("picture unfolded, END still read")
        << QByteArray("BEGIN:VCARD\nPHOTO;ENCODING=b:AAAA\n BBBB\n CC CC  \nEND:VCARD\n")
        << QList<QStringList>{{"PHOTO{E=b}: AAAABBBBCC CC"}};
    // A picture normally ends at an empty line, but the next field name ends it as well.
    QTest::newRow("picture block closed by the next picture")
        << card("PHOTO:A\n B\nPHOTO:C\n D\n") << QList<QStringList>{{"PHOTO{}: AB", "PHOTO{}: CD"}};
    // Exactly one blank or tab is taken off at a fold: "lo" and "ng" join to "long", while the
    // blank after the tab stays as the space before "and".
    QTest::newRow("folded note keeps the text after the fold blank")
        << card("NOTE:This is a lo\n ng note: with a colon\n\t and a tab fold\n")
        << QList<QStringList>{{"NOTE{}: This is a long note: with a colon and a tab fold"}};
    // Lines are joined before the value is split at semicolons, so the town and the postal code
    // broken by a fold come out whole.
    QTest::newRow("folded address")
        << withCrLf(card("ADR;TYPE=HOME:;;1 Main St;Spring\n field;IL;62\n 701;USA\n"))
        << QList<QStringList>{{"ADR{T=HOME}: ||1 Main St|Springfield|IL|62701|USA"}};
    // The indentation decides before the colon is looked at. As only the fold blank stood between
    // the words, they close up: "partsecond".
    QTest::newRow("fold holding a colon is no field")
        << card("NOTE:first part\n second:part\nFN:A\n")
        << QList<QStringList>{{"NOTE{}: first partsecond:part", "FN{}: A"}};
    // An exception to the folding rule: an indented END would otherwise be added to FN and both
    // cards would merge.
    QTest::newRow("indented END still closes the card")
        << QByteArray("BEGIN:VCARD\nFN:A\n END:VCARD\nBEGIN:VCARD\nFN:B\nEND:VCARD\n")
        << QList<QStringList>{{"FN{}: A"}, {"FN{}: B"}};
    // The = at the end asks for the next line, but END:VCARD is not text to join. The = then stays
    // in the value.
    QTest::newRow("soft break does not swallow END")
        << QByteArray("BEGIN:VCARD\nNOTE;ENCODING=QUOTED-PRINTABLE:abc=\nEND:VCARD\n")
        << QList<QStringList>{{"NOTE{E=QUOTED-PRINTABLE}: abc="}};
    // Outside quoted-printable fields an = at the end of a line is ordinary text, so FN is not
    // pulled into the NOTE.
    QTest::newRow("trailing = without quoted-printable is kept")
        << card("NOTE:a=\nFN:b\n") << QList<QStringList>{{"NOTE{}: a=", "FN{}: b"}};
}

void TestVCard::decodeAllLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QStringList>, expected);
    QCOMPARE(describe(vCard::decodeAll(text)), expected);
}

void TestVCard::writtenCardReadsBackTheSame_data()
{
    QTest::addColumn<QByteArray>("text");
    // Covers two forms of quoting: one pair of quotes around a list, and several quoted pieces
    // separated by commas, one of them a list again.
    QTest::newRow("quoted type lists") << QByteArray("BEGIN:VCARD\nVERSION:3.0\nTEL;TYPE=\"work,voice\";PREF=1:1\n"
                                                     "ADR;TYPE=\"home\",\"postal,parcel\":;;Main St\nEND:VCARD\n");
    QTest::newRow("plain type lists") << QByteArray("BEGIN:VCARD\nVERSION:3.0\nTEL;TYPE=work,voice;PREF=1:1\n"
                                                    "ADR;TYPE=home;TYPE=postal,parcel:;;Main St\nEND:VCARD\n");
}

void TestVCard::writtenCardReadsBackTheSame()
{
    QFETCH(QByteArray, text);
    // Types are written in capitals, and their case means nothing: compare them without it.
    const auto caseless = [](const QList<vCard>& cards) {
        QStringList lines;
        for (const vCard& card : cards)
            lines << describe(card);
        return lines.join(QLatin1Char('\n')).toUpper();
    };
    const QList<vCard> read = vCard::decodeAll(text);
    QCOMPARE(read.size(), 1);
    // Written as 3.0 on purpose: 2.1 writes bare types, which would come back in the Other group
    // and make the descriptions differ.
    const QList<vCard> readAgain = vCard::decodeAll(read.first().encode(vCard::Version30));
    QCOMPARE(caseless(readAgain), caseless(read));
}

void TestVCard::decodeRealisticExports_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QStringList>>("expected");

    // The continuation of the NOTE begins with "10:30", which looks like a name with a value. The
    // soft break before it must win, or the note would be cut off and a field named 10 would
    // appear.
    const QStringList phone{
        "N{C=UTF-8,E=QUOTED-PRINTABLE}: =D0=9F=D0=B5=D1=82=D1=80=D0=BE=D0=B2|=D0=98=D0=B2=D0=B0=D0=BD|||",
        "FN{C=UTF-8,E=QUOTED-PRINTABLE}: =D0=98=D0=B2=D0=B0=D0=BD=20=D0=9F=D0=B5=D1=82=D1=80=D0=BE=D0=B2",
        "TEL{O=CELL,O=PREF}: +7 912 345-67-89",
        "TEL{O=HOME,O=VOICE}: +7 495 123-45-67",
        "TEL{O=WORK,O=FAX}: +7 495 765-43-21",
        "NOTE{C=UTF-8,E=QUOTED-PRINTABLE}: "
        "=D0=92=D1=81=D1=82=D1=80=D0=B5=D1=87=D0=B0=20=D0=B2=20"
        "10:30=20=D0=B2=20=D0=BA=D0=B0=D1=84=D0=B5",
        "PHOTO{E=BASE64,T=JPEG}: /9j/4AAQSkZJRgABAQEAYABgAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8U"
        "HRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgNDw==",
        "EMAIL{O=PREF,O=INTERNET}: ivan.petrov@example.org",
        "URL{}: https://example.org/~ivan",
        "REV{}: 2008-04-24T19:52:43Z",
    };
    QTest::newRow("phone 2.1") << QByteArray(kPhoneExport21) << QList<QStringList>{phone};
    QTest::newRow("phone 2.1, CR LF") << withCrLf(kPhoneExport21) << QList<QStringList>{phone};

    // The backslashes before comma and colon stay in the values, as decoding does not remove
    // escapes. The folds close up inside words and numbers: 125 and 009 give 125009.
    const QStringList addressBook{
        "PRODID{}: -//Example Corp.//Address Book 1.0//EN",
        "N{}: Смирнова|Анна|Сергеевна||",
        "FN{}: Анна Смирнова",
        "ORG{}: Пример|Отдел продаж",
        "TEL{T=CELL,T=VOICE,T=pref}: +7 (916) 555-01-02",
        "TEL{T=WORK,T=VOICE}: +7 (495) 555-03-04",
        "TEL{}: +49 30 1234567",
        "X-ABLabel{}: Berlin",
        "ADR{T=HOME,T=pref}: ||ул. Тверская\\, д. 7|Москва||125009|Россия",
        "NOTE{}: Позвонить после 18:00. Любит джаз\\, предпочитает встречи у метро.",
        "URL{T=pref}: http://example.com/anna",
        "BDAY{}: 1985-02-28",
        "PHOTO{E=b,T=JPEG}: /9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgICAgMCAgIDAwMDBAYEBAQEBAgGBgUG"
        "CQgKCgkICQkKDA8MCgsOCwkJDRENDg8QEBEQCgwSExIQEw8QEBD/2wBDAQMDAwQDBAgEBAgQCwkL",
        "X-ABUID{}: 5AD380FD-B2DE-4261-BA99-DE1D1DB52FBE\\:ABPerson",
    };
    QTest::newRow("address book 3.0") << QByteArray(kAddressBookExport30) << QList<QStringList>{addressBook};

    // The lines before, between and after the two cards leave no trace.
    const QList<QStringList> webMail{
        {"FN{}: Jane Q. Public", "N{}: Public|Jane|Q.||", "EMAIL{T=INTERNET,T=HOME}: jane@example.com",
         "TEL{T=HOME,T=VOICE}: +1 555 0100", "TEL{T=CELL}: +1 555 0199",
         "ADR{T=WORK}: ||1 Main St|Springfield|IL|62701|USA"},
        {"FN{}: John Roe", "TEL{T=WORK,T=VOICE,T=PREF}: +1 555 0142"},
    };
    QTest::newRow("web mail 3.0, CR LF") << withCrLf(kWebMailExport30) << webMail;

    // Three exports of different versions in one text give four cards in order, so nothing learned
    // from one card may carry over to the next.
    QTest::newRow("three exports in one file")
        << QByteArray(kPhoneExport21) + kAddressBookExport30 + kWebMailExport30
        << (QList<QStringList>{phone, addressBook} + webMail);
}

void TestVCard::decodeRealisticExports()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QStringList>, expected);
    const QList<vCard> cards = vCard::decodeAll(text);
    QCOMPARE(describe(cards), expected);
    for (const vCard& card : cards)
        QVERIFY(card.isValid());
}

void TestVCard::quotedPrintableSoftBreaksStillDecode()
{
    const QList<vCard> cards = vCard::decodeAll(kPhoneExport21);
    QCOMPARE(cards.size(), 1);
    // No parameters and a loose search: the first NOTE is taken whatever parameters it has.
    const vCardField note = cards.first().field(QStringLiteral("NOTE"), Params(), false);
    // Decodes only if the soft break was removed without adding or losing a character at the
    // joint.
    QCOMPARE(decodeQuotedPrintable(note.value()), QStringLiteral("Встреча в 10:30 в кафе"));
    const vCardField name = cards.first().field(QStringLiteral("N"), Params(), false);
    QCOMPARE(decodeQuotedPrintable(name.values().at(0)), QStringLiteral("Петров"));

    // A path beginning with a colon names a resource built into the program, so the test does not
    // depend on the working directory.
    const QList<vCard> android = vCard::readFile(QStringLiteral(":/fixtures/android-2.1.vcf"));
    QCOMPARE(android.size(), 1);
    QCOMPARE(decodeQuotedPrintable(android.first().field(QStringLiteral("N"), Params(), false).values().at(0)),
             QStringLiteral("Öztürk"));
    QCOMPARE(decodeQuotedPrintable(android.first().field(QStringLiteral("NOTE"), Params(), false).value()),
             QStringLiteral("Kahve molasında tanıştık, pazartesi günleri arar."));
}

void TestVCard::readsTheExportsOfTheBigAddressBooks_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("crLineEnds");
    QTest::addColumn<QList<QStringList>>("expected");
    QTest::newRow("Google 3.0") << QStringList{"google-3.0.vcf"} << false << googleExport();
    QTest::newRow("Apple 3.0") << QStringList{"apple-3.0.vcf"} << false << appleExport();
    QTest::newRow("Apple 3.0, CR line ends") << QStringList{"apple-3.0.vcf"} << true << appleExport();
    QTest::newRow("Android 2.1") << QStringList{"android-2.1.vcf"} << false << androidExport();
    QTest::newRow("Outlook 2.1") << QStringList{"outlook-2.1.vcf"} << false << outlookExport();
    QTest::newRow("vCard 4.0") << QStringList{"rfc6350-4.0.vcf"} << false << version4Export();
    // Apple's file comes first so that the byte-order mark at the head of Google's export lands in
    // the middle of the text.
    QTest::newRow("all in one file, the byte-order mark inside")
        << QStringList{"apple-3.0.vcf", "google-3.0.vcf", "android-2.1.vcf", "outlook-2.1.vcf", "rfc6350-4.0.vcf"}
        << false << appleExport() + googleExport() + androidExport() + outlookExport() + version4Export();
}

void TestVCard::readsTheExportsOfTheBigAddressBooks()
{
    QFETCH(QStringList, files);
    QFETCH(bool, crLineEnds);
    QFETCH(QList<QStringList>, expected);
    QByteArray text;
    for (const QString& name : files) {
        QFile fixture(QStringLiteral(":/fixtures/") + name);
        QVERIFY2(fixture.open(QIODevice::ReadOnly), qPrintable(name));
        text += fixture.readAll();
    }
    // CR LF is replaced before the single LF. The other way round, each CR LF would become two CRs
    // and so add empty lines, which can end a picture.
    if (crLineEnds)
        text.replace("\r\n", "\r").replace('\n', '\r');
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("contacts.vcf"));
    QFile file(path);
    // A short write would make the comparison below fail for the wrong reason, so the number of
    // bytes is checked too.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    // Closing writes out what QFile still buffers; readFile opens the path anew and would
    // otherwise see an incomplete file.
    file.close();

    const QList<vCard> cards = vCard::readFile(path);
    QCOMPARE(describe(cards), expected);
    for (const vCard& card : cards)
        QVERIFY(card.isValid());
    // The same bytes are decoded without a file, so a difference between the two results points at
    // readFile.
    QCOMPARE(describe(vCard::decodeAll(text)), expected);
}

void TestVCard::factories_data()
{
    QTest::addColumn<vCardField>("field");
    QTest::addColumn<QString>("expected");
    const Params params{type(QStringLiteral("WORK"))};
    // The call takes the given name before the family name; the field stores the family name first
    // and then given, middle, prefix and suffix.
    QTest::newRow("name") << vCardField::makeName("Given", "Family", "Middle", "Dr.", "Jr.", params)
                          << "N{T=WORK}: Family|Given|Middle|Dr.|Jr.";
    // The post office box and the extension come late in the call but lead the field, before
    // street, town, region, code and country.
    QTest::newRow("address") << vCardField::makeAddress("Street 1", "Town", "Region", "12345", "Land", "PO 7",
                                                        "Floor 2", params)
                             << "ADR{T=WORK}: PO 7|Floor 2|Street 1|Town|Region|12345|Land";
    QTest::newRow("birthday") << vCardField::makeBirthday(QDate(1990, 2, 1), Params()) << "BDAY{}: 1990-02-01";
    QTest::newRow("birthday with time")
        << vCardField::makeBirthday(QDateTime(QDate(1990, 2, 1), QTime(7, 5, 9), Qt::LocalTime), Params())
        << "BDAY{}: 1990-02-01T07:05:09Z";
    QTest::newRow("organisation") << vCardField::makeOrganization("Firm", {"Sales", "North"}, Params())
                                  << "ORG{}: Firm|Sales|North";
    // Without units there is one component and no empty one behind it.
    QTest::newRow("organisation without units") << vCardField::makeOrganization("Firm", {}, Params())
                                                << "ORG{}: Firm";
    // Coordinates keep six significant digits without closing zeros: 52.520008 becomes 52.52 and
    // 13.404954 becomes 13.405.
    QTest::newRow("geo position") << vCardField::makeGeoPosition(52.520008, 13.404954, Params())
                                   << "GEO{}: 52.52|13.405";
}

void TestVCard::factories()
{
    QFETCH(vCardField, field);
    QFETCH(QString, expected);
    QCOMPARE(describe(field), expected);
}

void TestVCard::fieldLookup_data()
{
    QTest::addColumn<Params>("params");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QString>("expected");
    const auto home = type(QStringLiteral("HOME"));
    const auto voice = type(QStringLiteral("VOICE"));
    // Loose search takes the first field of that name that has at least the wanted parameters;
    // strict search wants the same parameters in the same order and no others. With none asked
    // for, loose takes TEL 1 and strict takes TEL 3.
    QTest::newRow("loose, no params: first of the name") << Params() << false << "TEL{T=HOME,T=VOICE}: 1";
    QTest::newRow("strict, no params: first without params") << Params() << true << "TEL{}: 3";
    QTest::newRow("loose, any order") << Params{voice, home} << false << "TEL{T=HOME,T=VOICE}: 1";
    // TEL 1 has the same two parameters but in the other order, so strict search passes it by.
    QTest::newRow("strict, order matters") << Params{voice, home} << true << "TEL{T=VOICE,T=HOME}: 2";
    QTest::newRow("loose, subset") << Params{voice} << false << "TEL{T=HOME,T=VOICE}: 1";
    // "{}: " is how describe shows a default field, which is what field() returns when nothing
    // fits. Here the value is right but the group is not.
    QTest::newRow("group matters") << Params{other(QStringLiteral("HOME"))} << false << "{}: ";
    QTest::newRow("value case matters") << Params{type(QStringLiteral("home"))} << false << "{}: ";
}

void TestVCard::fieldLookup()
{
    QFETCH(Params, params);
    QFETCH(bool, strict);
    QFETCH(QString, expected);
    const auto home = type(QStringLiteral("HOME"));
    const auto voice = type(QStringLiteral("VOICE"));
    const vCard card(QList<vCardField>{vCardField("FN", "A", Params()), vCardField("TEL", "1", Params{home, voice}),
                                       vCardField("TEL", "2", Params{voice, home}),
                                       vCardField("TEL", "3", Params())});
    QCOMPARE(describe(card.field(QStringLiteral("TEL"), params, strict)), expected);
    // A description starting with a brace has no name and so means "not found"; this spares the
    // table a further column.
    QCOMPARE(card.containsField(QStringLiteral("TEL"), params, strict), !expected.startsWith("{"));
    // Names are compared with their case here, unlike BEGIN and END in decoding.
    QVERIFY(!card.containsField(QStringLiteral("tel"), Params(), false));
    // A found field counts even when its name is empty.
    const vCard nameless(QList<vCardField>{vCardField(QString(), QStringLiteral("x"), Params())});
    // containsField must not conclude from an empty name that nothing was found. The nameless
    // field has no parameters, so it fits, loosely or strictly, exactly when none are asked for.
    QCOMPARE(nameless.containsField(QString(), params, strict), params.isEmpty());
}

void TestVCard::validity_data()
{
    QTest::addColumn<vCard>("card");
    QTest::addColumn<bool>("valid");
    QTest::newRow("no fields") << vCard() << false;
    QTest::newRow("one field") << vCard({vCardField("FN", "A", Params())}) << true;
    // An empty text makes one empty component, which is enough; the empty list in the next row has
    // no component and is not.
    QTest::newRow("empty value is one component") << vCard({vCardField("FN", "", Params())}) << true;
    QTest::newRow("no values") << vCard({vCardField("FN", QStringList(), Params())}) << false;
    QTest::newRow("no name") << vCard({vCardField("", "A", Params())}) << false;
    QTest::newRow("empty parameter") << vCard({vCardField("TEL", "1", Params{type("")})}) << false;
    // A default field has no name, and one such field makes the whole card invalid.
    QTest::newRow("one bad field of two") << vCard({vCardField("FN", "A", Params()), vCardField()}) << false;
}

void TestVCard::validity()
{
    QFETCH(vCard, card);
    QFETCH(bool, valid);
    QCOMPARE(card.isValid(), valid);
}

void TestVCard::fileRoundTrip()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("card.vcf"));
    vCard card;
    card.addField(vCardField::makeName("Анна", "Смирнова", "", "", "", Params()));
    card.addField(vCardField("TEL", "+7 916 555", Params{type("cell"), type("voice")}));
    card.addField(vCardField("URL", "https://example.org:8080/a?b=c", Params()));
    // This constructor takes the parameters as one text and sorts them into groups itself: CHARSET
    // gets its own, x-lang becomes an Other parameter.
    card.addField(vCardField("NOTE", "Позвонить в 18:00", QStringLiteral("CHARSET=utf-8;x-lang=ru")));
    card.addField(vCardField::makeBirthday(QDateTime(QDate(1985, 2, 28), QTime(23, 59, 1)), Params()));
    QVERIFY(card.writeToFile(path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Without a version, writeToFile uses 2.1, and it adds nothing to the encoded bytes.
    QCOMPARE(written, card.encode(vCard::Version21));
    QVERIFY(written.startsWith("BEGIN:VCARD\nVERSION:2.1\n"));

    const QList<vCard> read = vCard::readFile(path);
    QCOMPARE(read.size(), 1);
    // Holds although the types return in capitals and in another group, so comparing fields does
    // not see these differences. The description below does.
    QCOMPARE(read.first().fields(), card.fields());
    // Written as 2.1, the types come back as bare parameters; the rest keeps its group.
    QCOMPARE(describe(read.first()),
             (QStringList{"N{}: Смирнова|Анна|||", "TEL{O=CELL,O=VOICE}: +7 916 555",
                          "URL{}: https://example.org:8080/a?b=c", "NOTE{C=UTF-8,O=X-LANG=RU}: Позвонить в 18:00",
                          "BDAY{}: 1985-02-28T23:59:01Z"}));

    // Writing again replaces the file's contents.
    QVERIFY(vCard({vCardField("FN", "B", Params())}).writeToFile(path));
    QCOMPARE(describe(vCard::readFile(path)), (QList<QStringList>{{"FN{}: B"}}));
}

void TestVCard::textReadInAnotherCharacterSetIsWrittenAsUtf8()
{
    const QList<vCard> read = vCard::readFile(QStringLiteral(":/fixtures/outlook-2.1.vcf"));
    QCOMPARE(read.size(), 1);
    const vCardField name = read.first().field(QStringLiteral("FN"), Params(), false);
    // The text is written as UTF-8, where ü is C3 BC, so the character set parameter must change
    // with it. Keeping Windows-1252 would make a reader take the two bytes for two characters.
    QCOMPARE(name.encode(vCard::Version21), QByteArray("FN;CHARSET=UTF-8:Hans M\xc3\xbcller"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("again.vcf"));
    QVERIFY(read.first().writeToFile(path));
    const QList<vCard> again = vCard::readFile(path);
    QCOMPARE(again.size(), 1);
    // The fields match because the texts came through unchanged, though the files name different
    // character sets.
    QCOMPARE(again.first().fields(), read.first().fields());
}

void TestVCard::fileNamesWithCyrillicLetters()
{
    QTemporaryDir folder;
    // Cyrillic and the note sign do not share an 8-bit character set, so a path squeezed through
    // one would lose letters.
    const QString path = folder.filePath(QStringLiteral("Контакты/Анна ♫.vcf"));
    // The folder is made here because writeToFile does not create missing ones, as fileFailures
    // checks.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(vCard({vCardField("FN", "Анна", Params())}).writeToFile(path));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(describe(vCard::readFile(path)), (QList<QStringList>{{"FN{}: Анна"}}));
}

void TestVCard::fileFailures()
{
    QTemporaryDir folder;
    const vCard card({vCardField("FN", "A", Params())});
    QVERIFY(!card.writeToFile(folder.filePath(QStringLiteral("missing/card.vcf"))));
    // A failed write must not leave a new folder behind.
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
    // A folder exists but cannot be opened as a file, in writing here and in reading below.
    QVERIFY(!card.writeToFile(folder.path()));
    // A file that cannot be read gives an empty list, the same as a file without cards; a caller
    // cannot tell the two apart from the result.
    QVERIFY(vCard::readFile(folder.filePath(QStringLiteral("missing.vcf"))).isEmpty());
    QVERIFY(vCard::readFile(folder.path()).isEmpty());

    // CR LF line ends read from a file as from a text.
    const QString crlf = folder.filePath(QStringLiteral("crlf.vcf"));
    QFile file(crlf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(withCrLf(kWebMailExport30));
    file.close();
    QCOMPARE(vCard::readFile(crlf).size(), 2);
}

void TestVCard::failedWriteIsReported()
{
    // The device opens for writing but every write fails (no space left).
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        QSKIP("no /dev/full on this system");
    // QFile buffers small writes, so the error may show only when the buffer is written out.
    // Checking the opening or the count from write() alone would report success.
    vCard card({vCardField("FN", "A", Params())});
    QVERIFY(!card.writeToFile(QStringLiteral("/dev/full")));
}

void TestVCard::hostileInputEndsQuickly_data()
{
    // The zero bytes inside are part of the input. The array therefore goes into the QByteArray
    // with sizeof - 1, which leaves out only the closing zero of the literal.
    static const char kBrokenBytes[] = "BEGIN:VCARD\nFN:\xff\xfe\xc3\n\0:\0\nN;\xd0:\x80;\0;\nEND:VCARD\n";
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("cards");

    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("no END") << QByteArray("BEGIN:VCARD\nFN:A\nNOTE:b\n") << 0;
    // An END without a BEGIN closes nothing and makes no empty card.
    QTest::newRow("only END lines") << QByteArray("END:VCARD\nEND:VCARD\n") << 0;
    // The second BEGIN does not open another card; the single END closes the first one.
    QTest::newRow("nested BEGIN is a field") << QByteArray("BEGIN:VCARD\nBEGIN:VCARD\nFN:A\nEND:VCARD\n") << 1;

    const QByteArray hugeValue(1024 * 1024, 'x');
    QTest::newRow("huge line") << "BEGIN:VCARD\nNOTE:" + hugeValue + "\nEND:VCARD\n" << 1;
    // The line gives no field, but the card around it still counts.
    QTest::newRow("huge line without colon") << "BEGIN:VCARD\n" + hugeValue + "\nEND:VCARD\n" << 1;
    // 200000 semicolons are as many empty parameters before the X, enough to show a list that is
    // searched or copied anew for each one.
    QTest::newRow("huge parameter list") << "BEGIN:VCARD\nTEL" + QByteArray(200000, ';') + "X:1\nEND:VCARD\n" << 1;
    QTest::newRow("many value components") << "BEGIN:VCARD\nN:" + QByteArray(500000, ';') + "\nEND:VCARD\n" << 1;
    QTest::newRow("many colons") << "BEGIN:VCARD\nX:" + QByteArray(1000000, ':') + "\nEND:VCARD\n" << 1;

    QByteArray photo("BEGIN:VCARD\nPHOTO;ENCODING=b:");
    QByteArray folds("BEGIN:VCARD\nNOTE:");
    // The encoding is given bare, without ENCODING=, as 2.1 allows.
    QByteArray softBreaks("BEGIN:VCARD\nNOTE;QUOTED-PRINTABLE:");
    // Three values that grow by 100000 pieces. Copying the whole value at each joint would make
    // the work grow with the square of the lines.
    for (int i = 0; i < 100000; ++i) {
        photo += "\n  QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo=";
        folds += "\n word";
        // Each line is an escaped A followed by a soft break, so the 100000 lines form one value.
        softBreaks += "=41=\n";
    }
    QTest::newRow("100000 picture lines") << photo + "\nEND:VCARD\n" << 1;
    QTest::newRow("100000 folds") << folds + "\nEND:VCARD\n" << 1;
    QTest::newRow("100000 soft breaks") << softBreaks + "\nEND:VCARD\n" << 1;
    QTest::newRow("100000 empty lines") << "BEGIN:VCARD\n" + QByteArray(100000, '\n') + "END:VCARD\n" << 1;
    // A lone CR also ends a line, so this is FN with an empty value followed by empty lines.
    QTest::newRow("100000 CRs") << "BEGIN:VCARD\nFN:" + QByteArray(100000, '\r') + "\nEND:VCARD\n" << 1;

    // The fixed seed gives the same bytes in each run, so the expected card counts hold and a
    // failure can be repeated.
    QRandomGenerator random(20240612);
    QByteArray junk(512 * 1024, '\0');
    for (char& byte : junk)
        byte = static_cast<char>(random.bounded(256));
    // No card is expected, as the junk has no BEGIN line. Between BEGIN and END, in the next row,
    // the same bytes must leave the card intact.
    QTest::newRow("binary junk") << junk << 0;
    QTest::newRow("binary junk inside a card") << "BEGIN:VCARD\n" + junk + "\nEND:VCARD\n" << 1;
    QTest::newRow("invalid UTF-8 and zero bytes")
        << QByteArray(kBrokenBytes, sizeof(kBrokenBytes) - 1) << 1;
}

// Each of these inputs takes about a second in the checked build; work that grows with the square
// of the input takes minutes. The limit leaves room for a machine busy with other builds.
constexpr qint64 kLinearTimeLimitMs = 30000;

void TestVCard::hostileInputEndsQuickly()
{
    QFETCH(QByteArray, text);
    QFETCH(int, cards);
    QElapsedTimer timer;
    timer.start();
    const QList<vCard> read = vCard::decodeAll(text);
    QCOMPARE(read.size(), cards);
    // The result is dropped; encoding is called so that its time counts too, and so that odd
    // fields pass through it once.
    for (const vCard& card : read)
        card.encode(vCard::Version30);
    QVERIFY2(timer.elapsed() < kLinearTimeLimitMs, qPrintable(QStringLiteral("took %1 ms").arg(timer.elapsed())));
}

void TestVCard::tenThousandCards()
{
    QByteArray text;
    for (int i = 0; i < 10000; ++i) {
        // The NOTE is folded with two blanks in each card: one marks the fold, the other becomes
        // the space in "first line".
        text += "BEGIN:VCARD\nVERSION:3.0\nFN:Person " + QByteArray::number(i) +
                "\nTEL;TYPE=CELL:+1 555 " + QByteArray::number(i) + "\nNOTE:first\n  line\nEND:VCARD\n";
    }
    // Started after the text is built, so only decoding is measured.
    QElapsedTimer timer;
    timer.start();
    const QList<vCard> cards = vCard::decodeAll(text);
    QVERIFY2(timer.elapsed() < kLinearTimeLimitMs, qPrintable(QStringLiteral("took %1 ms").arg(timer.elapsed())));
    QCOMPARE(cards.size(), 10000);
    // The last card and one from the middle must hold their own numbers, which shows that no card
    // was lost, doubled or mixed with its neighbour on the way.
    QCOMPARE(describe(cards.last()),
             (QStringList{"FN{}: Person 9999", "TEL{T=CELL}: +1 555 9999", "NOTE{}: first line"}));
    QCOMPARE(describe(cards.at(1234)).first(), QStringLiteral("FN{}: Person 1234"));
}

STRUMBRELLA_TEST_MAIN(TestVCard)
#include "tst_vCard.moc"
