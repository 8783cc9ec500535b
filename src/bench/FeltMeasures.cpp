#include "FeltMeasures.h"

#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "core_ui/FormulariLlista.h"
#include "shell/F_Cerca.h"
#include "shell/F_Principal.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

// Each side of a felt wait runs this many times: the re-sort of every column
// of three lists of a million rows is timed within minutes.
constexpr int kFeltRuns = 3;

// A click as the window system hands it over: a press and a release, queued
// behind whatever the program has still to handle.
void PostClick(QWidget* widget, const QPoint& at) {
    const QPoint global = widget->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(
            widget,
            new QMouseEvent(type, at, global, Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier));
    }
}

void PostKey(QWidget* widget, int key) {
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// The time from posting the input until the window answers and draws it.
double Felt(const std::function<void()>& post, const std::function<bool()>& answered) {
    return Milliseconds([&] {
        post();
        WaitFor(answered, kAnswerLimitMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    });
}

Measure FeltMeasure(const QString& name, const std::function<double()>& ours,
                    const std::function<double()>& baseline) {
    return AsFeltWait(Compare(name, ours, baseline, 2, kFeltRuns));
}

bool Shows(FormulariLlista* list, const QString& sql, int screen) {
    platform::Recordset* rs = list->RecordsetLlista();
    return list->graella()->isVisible() && rs && rs->isOpen() && rs->sql() == sql &&
           list->graella()->model()->rowCount() >= std::min(screen, rs->rowsRead()) &&
           (rs->rowsRead() >= screen || !rs->canReadMore());
}

// What the list's rows cost to sort in memory: a std::sort of the column's
// values as the list read them (numbers as numbers, text as text).
double SortOfValues(platform::Recordset& rs, const QString& field) {
    const int column = rs.fieldIndex(field);
    const int rows = rs.recordCount();
    std::vector<double> numbers;
    std::vector<QString> texts;
    for (int row = 0; row < rows; ++row) {
        const QVariant value = rs.valueAt(row, column);
        if (value.typeId() == QMetaType::QString)
            texts.push_back(value.toString());
        else
            numbers.push_back(value.toDouble());
    }
    return Milliseconds([&] {
        std::sort(numbers.begin(), numbers.end());
        std::sort(texts.begin(), texts.end());
    });
}

// A click on each column's header: the list's first screen in that column's
// order. The list holds every row, so it sorts them itself: against what the
// rows cost to sort in memory.
QVector<Measure> ResortMeasures(const FeltList& list) {
    QVector<Measure> measures;
    FormulariLlista* window = List(list.window);
    QHeaderView* header = window->graella()->horizontalHeader();
    const QString own = OrdreDe(window->Consulta());
    for (int column = 0; column < window->graella()->model()->columnCount(); ++column) {
        if (window->graella()->isColumnHidden(column))
            continue;
        const QString field = window->graella()->recordsetModel()->column(column).field;
        const ConsultaSql sorted = OrdenarPer(window->Consulta(), OrdreReordenat(field, own));
        measures << FeltMeasure(
            QStringLiteral("%1, re-sort %2").arg(list.name, field),
            [&] {
                window->graella()->scrollTo(window->graella()->model()->index(0, column));
                const QPoint at(header->sectionViewportPosition(column) +
                                    header->sectionSize(column) / 2,
                                header->height() / 2);
                const double ms = Felt([&] { PostClick(header->viewport(), at); },
                                       [&] { return Shows(window, sorted.text, list.screen); });
                // Back to the list's own order, its rows read outside the time.
                window->Reordenar(0);
                window->RecordsetLlista()->readAll();
                return ms;
            },
            [&] { return SortOfValues(*window->RecordsetLlista(), field); });
    }
    return measures;
}

// "Sortir" of the record window opened from the list's tenth row, until the
// list is enabled again with its first screen read anew and drawn.
Measure ReturnMeasure(const FeltList& list) {
    constexpr int kRow = 10;
    return FeltMeasure(
        list.name + QStringLiteral(", return from a record"),
        [&] {
            FormulariLlista* window = List(list.window);
            window->RecordsetLlista()->setAbsolutePosition(kRow);
            QWidget* grid = window->graella()->viewport();
            const QRect cell =
                window->graella()->visualRect(window->graella()->model()->index(kRow - 1, 0));
            const QList<QWidget*> before = FormularisCarregats();
            // The record opened as a user does, outside the time.
            QTest::mouseClick(grid, Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid, Qt::LeftButton, {}, cell.center());
            QWidget* record = nullptr;
            WaitFor([&] {
                for (QWidget* opened : FormularisCarregats())
                    if (!before.contains(opened) && opened->isVisible())
                        record = opened;
                return record != nullptr;
            });
            auto* exit = record->findChild<QPushButton*>(QStringLiteral("B_Exit"));
            if (!exit)
                Fail(QStringLiteral("The record window of %1 has no Sortir.")
                         .arg(list.window.name()));
            return Felt([&] { PostClick(exit, exit->rect().center()); },
                        [&] {
                            // Where it lands is the list's own: the article
                            // list's activation reads it anew on its first row.
                            platform::Recordset* rs = window->RecordsetLlista();
                            return !FormularisCarregats().contains(record) && window->isEnabled() &&
                                   rs->isOpen() && window->graella()->isVisible() &&
                                   (rs->rowsRead() >= list.screen || !rs->canReadMore());
                        });
        },
        [&] {
            return Milliseconds([&] { ReadFirst(list.consulta, list.screen, list.database); });
        });
}

// A key (the arrow down in its grid) or a click on a menu of the menu bar
// in the list that busy gives (its first side), until it is handled; against
// the same in the idle list that busy gives with false, every row read.
QVector<Measure> KeyAndMenuMeasures(const QString& name,
                                    const std::function<FormulariLlista*(bool busy)>& busy) {
    const auto key = [&](bool busy_) {
        FormulariLlista* window = busy(busy_);
        auto* grid = window->graella();
        grid->setFocus();
        const int row = grid->currentIndex().row();
        const double ms = Felt([&] { PostKey(grid, Qt::Key_Down); },
                               [&] { return grid->currentIndex().row() == row + 1; });
        Close(window);
        return ms;
    };
    const auto menu = [&](bool busy_) {
        FormulariLlista* window = busy(busy_);
        QMenuBar* bar = FormulariPrincipal->menuBar();
        QMenu* gestio = FormulariPrincipal->menu(QStringLiteral("M_Gestio"));
        const QRect item = bar->actionGeometry(gestio->menuAction());
        const double ms =
            Felt([&] { PostClick(bar, item.center()); }, [&] { return gestio->isVisible(); });
        // Closed as a user closes it, Escape in the menu and then in the bar,
        // so that the bar takes the next click on its title as a fresh one.
        QTest::keyClick(gestio, Qt::Key_Escape);
        if (bar->activeAction())
            QTest::keyClick(bar, Qt::Key_Escape);
        WaitFor([&] { return !gestio->isVisible() && !bar->activeAction(); }, kAnswerLimitMs);
        Close(window);
        return ms;
    };
    Measure keyMeasure = Compare(
        name.arg(QStringLiteral("key")), [&] { return key(true); }, [&] { return key(false); }, 0,
        kFeltRuns);
    Measure menuMeasure = Compare(
        name.arg(QStringLiteral("menu")), [&] { return menu(true); }, [&] { return menu(false); },
        0, kFeltRuns);
    for (Measure* m : {&keyMeasure, &menuMeasure})
        m->margin = kFrameMs;
    return {keyMeasure, menuMeasure};
}

// The list opened anew and, right after its first screen, a key or a menu
// while it reads its other rows.
QVector<Measure> WhileReadingMeasures(const FeltList& list) {
    return KeyAndMenuMeasures(list.name + QStringLiteral(", %1 while reading"), [&](bool busy) {
        list.open();
        WaitForFirstScreen(list.window, list.screen);
        if (!busy)
            List(list.window)->RecordsetLlista()->readAll();
        return List(list.window);
    });
}

// The list opened anew and, right after its first screen, re-sorted by a
// field no index serves: a key or a menu while the database sorts it.
QVector<Measure> WhileSortingMeasures(const FeltList& list) {
    return KeyAndMenuMeasures(
        list.name + QStringLiteral(", %1 while sorting by ") + list.resortField, [&](bool busy) {
            list.open();
            WaitForFirstScreen(list.window, list.screen);
            FormulariLlista* window = List(list.window);
            if (!busy) {
                window->RecordsetLlista()->readAll();
                return window;
            }
            const platform::RecordsetModel* model = window->graella()->recordsetModel();
            for (int column = 0; column < model->columnCount(); ++column)
                if (model->column(column).field == list.resortField)
                    window->Reordenar(column);
            if (!window->Reordenant())
                Fail(QStringLiteral("%1 was not sorted by the database by %2.")
                         .arg(list.name, list.resortField));
            return window;
        });
}

// The list opened anew, and right after its first screen a search for a
// text of a row far down, until the row is shown; against the database's
// first screen of the rows that hold the text.
Measure SearchMeasure(const FeltList& list) {
    const ConsultaSql found{
        QStringLiteral("SELECT * FROM (%1) AS CERCA WHERE %2 LIKE ?")
            .arg(list.consulta.text, list.searchField),
        list.consulta.valors + QVariantList{QLatin1Char('%') + list.searchText + QLatin1Char('%')}};
    return FeltMeasure(
        list.name + QStringLiteral(", search right after opening"),
        [&] {
            list.open();
            WaitForFirstScreen(list.window, list.screen);
            FormulariLlista* window = List(list.window);
            CercarGraella(window);
            auto* search = FormulariCarregatDe<F_Cerca>();
            if (!search)
                Fail(QStringLiteral("The search window did not open."));
            // Each field by its column's caption.
            search->camps()->setCurrentIndex(
                search->camps()->findData(list.searchField, Qt::UserRole, Qt::MatchFixedString));
            if (search->camps()->currentIndex() < 0)
                Fail(QStringLiteral("The search window offers no %1.").arg(list.searchField));
            search->text()->setText(list.searchText);
            QPushButton* button = search->botoCerca();
            const double ms = Felt([&] { PostClick(button, button->rect().center()); },
                                   [&] {
                                       platform::Recordset* rs = window->RecordsetLlista();
                                       return rs->isFiltered() && rs->rowsRead() >= 1 &&
                                              window->graella()->model()->rowCount() >= 1;
                                   });
            Close(search);
            Close(window);
            return ms;
        },
        [&] { return Milliseconds([&] { ReadFirst(found, list.screen, list.database); }); });
}

} // namespace

QVector<Measure> MeasureFelt(const FeltList& list) {
    QVector<Measure> measures = WhileReadingMeasures(list);
    if (!list.resortField.isEmpty())
        measures << WhileSortingMeasures(list);
    if (!list.searchField.isEmpty())
        measures << SearchMeasure(list);
    list.open();
    WaitForFirstScreen(list.window, list.screen);
    List(list.window)->RecordsetLlista()->readAll();
    measures << ResortMeasures(list);
    if (list.records)
        measures << ReturnMeasure(list);
    Close(List(list.window));
    return measures;
}
