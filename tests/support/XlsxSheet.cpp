/*
 * Reads the first sheet of an .xlsx archive into cells keyed by their address. The constructor has
 * unzip print each XML part, turns the shared strings and the styles into lists, then walks the
 * sheet once and resolves each cell's indexes against those lists. If the sheet, workbook or
 * styles part cannot be read, it stops before storing anything and ok() stays false. The other
 * methods only look up what the constructor stored.
 */
#include "support/XlsxSheet.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace {

// Only ever clears *ok, so the caller sets it to true first and can pass one flag through several
// calls: a single failure sticks.
QByteArray Member(const QString& path, const QString& member, bool* ok) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) {
        *ok = false;
        return {};
    }
    return unzip.readAllStandardOutput();
}

// The formats a sheet knows by number without writing them.
QString BuiltInFormat(int id) {
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 14:
        return QStringLiteral("m/d/yyyy");
    case 49:
        return QStringLiteral("@");
    default:
        // A number not listed here stays recognisable, so 9 gives "#9".
        return QStringLiteral("#%1").arg(id);
    }
}

// Cells refer to a string by its position, so every si adds exactly one entry, even an empty one.
// Text split into formatted runs is joined: runs "Ab" and "c" give "Abc".
QStringList SharedStrings(const QByteArray& xml) {
    QStringList strings;
    QXmlStreamReader reader(xml);
    QString current;
    bool inside = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si") {
            inside = true;
            current.clear();
        } else if (reader.isStartElement() && reader.name() == u"t" && inside) {
            current += reader.readElementText();
        } else if (reader.isEndElement() && reader.name() == u"si") {
            strings << current;
            inside = false;
        }
    }
    return strings;
}

// What one xf entry of cellXfs means for a cell; a cell's s attribute is the position in this
// list.
struct Style {
    QString numberFormat;
    bool bold = false;
    QString horizontal;
};

// One pass is enough because a stylesheet writes its number formats and fonts before cellXfs, so
// both are known when an xf refers to them.
QList<Style> Styles(const QByteArray& xml) {
    QHash<int, QString> formats;
    QList<bool> boldFonts;
    QList<Style> styles;
    QXmlStreamReader reader(xml);
    QString section;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        const auto attributes = reader.attributes();
        if (name == u"numFmt") {
            formats[attributes.value("numFmtId").toInt()] =
                attributes.value("formatCode").toString();
        } else if (name == u"fonts" || name == u"cellXfs" || name == u"cellStyleXfs") {
            // The section tells apart elements of the same name: an xf also occurs in
            // cellStyleXfs, and counting those would shift the positions the cells use.
            section = name.toString();
        } else if (name == u"font" && section == u"fonts") {
            boldFonts << false;
        } else if (name == u"b" && section == u"fonts" && !boldFonts.isEmpty()) {
            boldFonts.last() = true;
        } else if (name == u"xf" && section == u"cellXfs") {
            const int id = attributes.value("numFmtId").toInt();
            const int font = attributes.value("fontId").toInt();
            // A format written in the file wins over the built-in one: number 2 gives "0.00"
            // unless a numFmt redefines it. A font position past the end counts as not bold.
            styles << Style{formats.value(id, BuiltInFormat(id)),
                            font < boldFonts.size() && boldFonts.at(font),
                            {}};
        } else if (name == u"alignment" && section == u"cellXfs" && !styles.isEmpty()) {
            // An alignment is nested in its xf, so it belongs to the style just added.
            styles.last().horizontal = attributes.value("horizontal").toString();
        }
    }
    return styles;
}

QString SheetName(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"sheet")
            return reader.attributes().value("name").toString();
    return {};
}

// Takes columns 1 to 26: 1 gives "A", 3 gives "C".
QString ColumnLetter(int column) {
    return QString(QChar('A' + column - 1));
}

} // namespace

XlsxSheet::XlsxSheet(const QString& path) {
    bool ok = true;
    const QByteArray sheet = Member(path, QStringLiteral("xl/worksheets/sheet1.xml"), &ok);
    const QByteArray workbook = Member(path, QStringLiteral("xl/workbook.xml"), &ok);
    const QByteArray styles = Member(path, QStringLiteral("xl/styles.xml"), &ok);
    if (!ok)
        return;
    bool withStrings = true; // a sheet without text has no shared strings
    const QStringList strings =
        SharedStrings(Member(path, QStringLiteral("xl/sharedStrings.xml"), &withStrings));
    const QList<Style> styleList = Styles(styles);
    name_ = SheetName(workbook);
    QXmlStreamReader reader(sheet);
    // The address of the latest c element; the v nested in it finds its cell by this.
    QString ref;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"c") {
            ref = reader.attributes().value("r").toString();
            XlsxCell cell;
            cell.type = reader.attributes().value("t").toString();
            if (cell.type.isEmpty())
                cell.type = QStringLiteral("n");
            // A cell without an s attribute reads as 0, the first style.
            const int s = reader.attributes().value("s").toInt();
            if (s < styleList.size()) {
                cell.numberFormat = styleList.at(s).numberFormat;
                cell.bold = styleList.at(s).bold;
                cell.horizontal = styleList.at(s).horizontal;
            }
            // Stored before any value is seen, so a cell that only has a style answers has() but
            // is not in filled().
            cells_[ref] = cell;
        } else if (reader.isStartElement() && reader.name() == u"v") {
            XlsxCell& cell = cells_[ref];
            cell.value = reader.readElementText();
            // A text cell's v holds a position: with the strings "Ref" and "Units", 1 becomes
            // "Units". A position outside the list gives an empty text.
            if (cell.type == u"s")
                cell.value = strings.value(cell.value.toInt());
            filled_ << ref;
        }
    }
    ok_ = true;
}

// Day 0 is 30 December 1899, which makes day 61 fall on 1 March 1900 as spreadsheets count it;
// 45292 gives 1 January 2024. The value must be a whole number.
QDate XlsxSheet::date(const QString& ref) const {
    return QDate(1899, 12, 30).addDays(cell(ref).value.toLongLong());
}

// A missing cell leaves its place empty, so with three columns and only A2 holding "x", row 2
// reads "x||".
QStringList XlsxSheet::rows(int first, int last, int columns) const {
    QStringList rows;
    for (int row = first; row <= last; ++row) {
        QStringList values;
        for (int column = 1; column <= columns; ++column)
            values << cell(ColumnLetter(column) + QString::number(row)).value;
        rows << values.join('|');
    }
    return rows;
}
