/*
 * Stores a report's sections and controls, finds them by section index and name, and attaches the
 * rows for the detail. Lookups by name go through section(), which checks the index, and find(),
 * which compares the names; the setters use control(), which turns a missing name into an error.
 * The rows hang on a shared pointer, so copies of a report read the same source.
 */
#include "platform_ui/report/report.h"

#include "platform/db.h"

#include <QFileInfo>
#include <QImageReader>

namespace platform::report {

namespace {

// The rows of an open recordset, read in place.
class RecordsetRows : public RowSource {
public:
    // Keeps a reference, not a copy: the recordset must outlive every report that holds this
    // object.
    explicit RecordsetRows(const Recordset& recordset) : recordset_(recordset) {}
    int rowCount() const override { return recordset_.recordCount(); }
    int fieldIndex(const QString& field) const override { return recordset_.fieldIndex(field); }
    QVariant value(int row, int field) const override { return recordset_.valueAt(row, field); }

private:
    const Recordset& recordset_;
};

// In the order of SectionKind, whose values start at 1: entry 0 names kind 1.
const char* const kSectionNames[] = {"ReportHeader", "PageHeader", "Detail", "PageFooter",
                                     "ReportFooter"};

} // namespace

int RowList::fieldIndex(const QString& field) const {
    for (qsizetype i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant RowList::value(int row, int field) const {
    // The row must exist, since at() accepts none out of range. The field is checked below: -1
    // from fieldIndex(), or a row shorter than the field list, gives an invalid QVariant.
    const QVariantList& values = rows_.at(row);
    return field >= 0 && field < values.size() ? values[field] : QVariant();
}

QImage loadPicture(const QString& path) {
    if (path.isEmpty())
        return {};
    // A folder counts as missing too, since isFile() is false for it.
    if (!QFileInfo(path).isFile())
        throw AppError(platform::err::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    QImageReader reader(path);
    // A failed read gives a null image, not an exception; the reason is then asked of the same
    // reader.
    QImage image = reader.read();
    if (image.isNull())
        throw AppError(err::InvalidPicture,
                       QStringLiteral("Invalid picture: %1 (%2)").arg(path, reader.errorString()));
    return image;
}

Report::Report(QString name, QString title) : name_(std::move(name)), title_(std::move(title)) {
    for (int i = 0; i < 5; ++i) {
        sections_[i].name = QString::fromLatin1(kSectionNames[i]);
        sections_[i].kind = SectionKind(i + 1);
    }
}

Section& Report::section(int index) {
    return const_cast<Section&>(std::as_const(*this).section(index));
}

const Section& Report::section(int index) const {
    if (index < 1 || index > 5)
        throw AppError(err::NoSuchSection,
                       QStringLiteral("Subscript out of range: the report %1 has no section %2")
                           .arg(name_)
                           .arg(index));
    return sections_[index - 1];
}

Control& Report::add(int sectionIndex, Control control) {
    Section& s = section(sectionIndex);
    // Looked up before the append and without regard to letter case: "l_titol" is refused where
    // "L_Titol" stands, and the section stays as it was.
    if (find(sectionIndex, control.name))
        throw AppError(platform::err::KeyAlreadyExists,
                       QStringLiteral("The section %1 of %2 already has a control %3")
                           .arg(sectionIndex)
                           .arg(name_, control.name));
    s.controls.append(std::move(control));
    // The reference points into the list; a later add() to the same section may move the controls
    // and leave it dangling.
    return s.controls.last();
}

const Control* Report::find(int sectionIndex, const QString& name) const {
    for (const Control& c : section(sectionIndex).controls)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

Control* Report::find(int sectionIndex, const QString& name) {
    return const_cast<Control*>(std::as_const(*this).find(sectionIndex, name));
}

Control& Report::control(int sectionIndex, const QString& name) {
    if (Control* c = find(sectionIndex, name))
        return *c;
    throw AppError(err::NoSuchControl,
                   QStringLiteral("Subscript out of range: the section %1 of %2 has no control %3")
                       .arg(sectionIndex)
                       .arg(name_, name));
}

Control* Report::findByKey(const QString& key) {
    // The last dot splits the key, so a name may hold dots itself: "A.B.3" is control "A.B" in
    // section 3.
    const qsizetype dot = key.lastIndexOf('.');
    if (dot < 0)
        return nullptr;
    bool ok = false;
    const int index = key.mid(dot + 1).toInt(&ok);
    // Checked here because find() raises NoSuchSection for a bad index, while a key such as "A.9"
    // or "A.x" has to give nullptr.
    if (!ok || index < 1 || index > 5)
        return nullptr;
    return find(index, key.left(dot));
}

QString Report::key(int sectionIndex, const QString& name) {
    return name + QLatin1Char('.') + QString::number(sectionIndex);
}

QList<Report::ControlRef> Report::controls() {
    QList<ControlRef> all;
    for (int i = 1; i <= 5; ++i)
        for (Control& c : sections_[i - 1].controls)
            all.append({i, &c});
    return all;
}

void Report::setCaption(int sectionIndex, const QString& name, const QString& caption) {
    control(sectionIndex, name).caption = caption;
}

void Report::setFormat(int sectionIndex, const QString& name, const QString& format) {
    control(sectionIndex, name).format = format;
}

void Report::setVisible(int sectionIndex, const QString& name, bool visible) {
    control(sectionIndex, name).visible = visible;
}

void Report::setPicture(int sectionIndex, const QString& name, const QImage& picture) {
    control(sectionIndex, name).picture = picture;
}

void Report::setDataSource(const Recordset& recordset) {
    rows_ = std::make_shared<RecordsetRows>(recordset);
}

void Report::setDataSource(std::shared_ptr<const RowSource> rows) {
    rows_ = std::move(rows);
}

} // namespace platform::report
