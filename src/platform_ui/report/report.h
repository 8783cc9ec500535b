#pragma once

// A band report layout as data, and the values a print routine fills into it.
//
// A report has five sections, addressed by their index as the layouts number
// them: 1 report header (once, at the top of the first page), 2 page header
// (at the top of every page), 3 detail (once per row of the data source),
// 4 page footer (at the foot of every page), 5 report footer (once, after the
// last detail line). Every place and size is in twips (1/1440 inch); a
// control's place is relative to its section's top and to the page's left
// margin.
//
// A control is addressed as section index plus name; names are compared
// without regard to letter case. Its key is the name, "." and the section
// index ("L_DESCRIPCIO_PL.2"), the form the interface texts use. Translating a
// report means walking controls() and calling setCaption() with the text of
// each control found; find() tells whether a section has a control of a name.
// The setters below raise NoSuchControl for a name that the section lacks, so
// a print routine that names a control the layout does not have fails there.

#include "platform/error.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace platform {
class Recordset;
}

namespace platform::report {

namespace err {
// A control name that the section does not have.
constexpr int NoSuchControl = 9;
// A section index outside 1 to 5.
constexpr int NoSuchSection = 9;
// The data field of a bound control that the data source does not have.
constexpr int NoSuchDataField = platform::err::NoSuchField;
// A picture file that is not a picture.
constexpr int InvalidPicture = 481;
} // namespace err

constexpr int TwipsPerInch = 1440;
constexpr int TwipsPerPoint = 20;

enum class SectionKind {
    ReportHeader = 1,
    PageHeader = 2,
    Detail = 3,
    PageFooter = 4,
    ReportFooter = 5
};

enum class ControlKind {
    Label,   // shows its caption; "%p" and "%P" become the page number and page count
    TextBox, // shows the value of its data field in the current row, in its format
    Sum,     // shows the sum of its data field over every row, in its format
    Image,   // shows its picture
};

enum class Alignment { Left, Right, Center };

// How a picture fills its control: at its own size cut at the control's edges,
// stretched to the control, or as large as fits with its proportions kept.
enum class PictureSize { Clip, Stretch, Zoom };

struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;
};

struct Control {
    QString name{};
    ControlKind kind = ControlKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Alignment alignment = Alignment::Left;
    // Grows downwards to show every line of its text; the controls that start
    // at or below its bottom, and the section, move down with it, so the
    // controls of one line stay on one line. A text that does not grow shows
    // the lines that fit its height. Either way a text never reaches past the
    // control's sides: one too wide is drawn smaller, down to 6 points, and
    // grows only when even that is too wide (render.h).
    bool canGrow = false;
    bool visible = true;
    // An opaque background; none leaves the page showing through.
    std::optional<QColor> background{};
    // A solid line around the control.
    bool border = false;
    // The report's font when none is given.
    std::optional<Font> font{};
    QColor foreground = Qt::black;
    QString caption{};   // Label
    QString dataField{}; // TextBox, Sum
    QString format{};    // TextBox, Sum: a display format of platform::format()
    QImage picture{};    // Image
    PictureSize pictureSize = PictureSize::Clip;
};

struct Section {
    QString name{};
    SectionKind kind = SectionKind::Detail;
    int height = 0;
    QList<Control> controls{};
};

// The rows of the detail: a field list and values by row and field position.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    // -1 when the source has no such field; letter case is ignored.
    virtual int fieldIndex(const QString& field) const = 0;
    virtual QVariant value(int row, int field) const = 0;
};

// A plain list of rows, each holding the values in the order of the fields.
class RowList : public RowSource {
public:
    RowList() = default;
    RowList(QStringList fields, QList<QVariantList> rows)
        : fields_(std::move(fields)), rows_(std::move(rows)) {}
    void append(QVariantList row) { rows_.append(std::move(row)); }

    int rowCount() const override { return int(rows_.size()); }
    int fieldIndex(const QString& field) const override;
    QVariant value(int row, int field) const override;

private:
    QStringList fields_;
    QList<QVariantList> rows_;
};

struct PageSetup {
    QPageSize size{QPageSize::A4};
    bool landscape = false;
    // Margins in twips. The layouts place their controls from about 600
    // twips in, so the left and right margins leave that to them.
    int leftMargin = 0;
    int topMargin = 567;
    int rightMargin = 0;
    int bottomMargin = 567;
};

// Loads a picture file for an image control: an empty path gives no picture,
// a missing file raises error 53 and a file that is not a picture error 481.
QImage loadPicture(const QString& path);

class Report {
public:
    // name: the report's name ("DR_Pressupost_Valorat"); title: the caption of
    // its preview window ("Marges per Albarà"), the name when empty.
    explicit Report(QString name, QString title = {});

    const QString& name() const { return name_; }
    QString title() const { return title_.isEmpty() ? name_ : title_; }
    void setTitle(const QString& title) { title_ = title; }
    // The name a print to a file proposes, without its extension ("P-12");
    // the title when none is set.
    QString fileName() const { return fileName_.isEmpty() ? title() : fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }

    Font defaultFont;
    PageSetup page;

    // Sections by index, 1 to 5; others raise NoSuchSection.
    Section& section(int index);
    const Section& section(int index) const;

    // Adds a control to a section; a name the section already has raises
    // error 457. Returns the control as stored.
    Control& add(int sectionIndex, Control control);

    // The control of that name in the section, or nullptr.
    Control* find(int sectionIndex, const QString& name);
    const Control* find(int sectionIndex, const QString& name) const;
    // The control of that name in the section; raises NoSuchControl.
    Control& control(int sectionIndex, const QString& name);
    // The control of a key "NAME.index"; nullptr when the key names none.
    Control* findByKey(const QString& key);

    static QString key(int sectionIndex, const QString& name);

    // Every control of the report, section by section in design order.
    struct ControlRef {
        int section;
        Control* control;
        QString key() const { return Report::key(section, control->name); }
    };
    QList<ControlRef> controls();

    // What a print routine sets by name. Each raises NoSuchControl.
    void setCaption(int sectionIndex, const QString& name, const QString& caption);
    void setFormat(int sectionIndex, const QString& name, const QString& format);
    void setVisible(int sectionIndex, const QString& name, bool visible);
    void setPicture(int sectionIndex, const QString& name, const QImage& picture);

    // The rows of the detail. A recordset is read in its current (filtered)
    // order without moving its current row; the report does not own it, and it
    // must stay open while the report is output. No source: no detail lines.
    void setDataSource(const platform::Recordset& recordset);
    void setDataSource(std::shared_ptr<const RowSource> rows);
    void clearDataSource() { rows_.reset(); }
    const RowSource* dataSource() const { return rows_.get(); }

private:
    QString name_;
    QString title_;
    QString fileName_;
    Section sections_[5];
    std::shared_ptr<const RowSource> rows_;
};

} // namespace platform::report
