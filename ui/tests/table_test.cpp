#include "components/veyl_table.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace veyl {
namespace {

struct Wagon {
    QString number;
    QString type;
    std::optional<double> load;
    bool operator==(const Wagon&) const = default;
};

QList<VeylColumn<Wagon>> wagonColumns(double firstWidth = 150)
{
    return {
        VeylColumn<Wagon>::monospacedText(QStringLiteral("number"), QStringLiteral("Wagennummer"),
                                          [](const Wagon& w) { return std::optional<QString>(w.number); }, firstWidth),
        VeylColumn<Wagon>::text(QStringLiteral("type"), QStringLiteral("Gattung"),
                                [](const Wagon& w) { return std::optional<QString>(w.type); }, 100, {}, false),
        VeylColumn<Wagon>::number(QStringLiteral("load"), QStringLiteral("Last t"),
                                  [](const Wagon& w) { return w.load; }, 80, 0),
    };
}

QList<Wagon> manyWagons(int n)
{
    QList<Wagon> rows;
    for (int i = 0; i < n; ++i)
        rows.append({QStringLiteral("31 80 4725 %1").arg(100 + i), QStringLiteral("Sgns"), double(i)});
    return rows;
}

// Collects what QAbstractItemModelTester reports (it warns in the
// "qt.modeltest" category) while it lives.
class ModelTesterFindings {
public:
    ModelTesterFindings()
    {
        s_findings.clear();
        s_previous = qInstallMessageHandler(&ModelTesterFindings::collect);
    }
    ~ModelTesterFindings() { qInstallMessageHandler(s_previous); }
    const QStringList& findings() const { return s_findings; }

private:
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (context.category && qstrcmp(context.category, "qt.modeltest") == 0) {
            if (type != QtDebugMsg)
                s_findings.append(message);
            return;
        }
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QStringList s_findings;
    static inline QtMessageHandler s_previous = nullptr;
};

TEST(VeylTableSortTest, cycle_without_an_unsorted_step)
{
    const VeylTableSort asc{QStringLiteral("a"), VeylSortDirection::ascending};
    EXPECT_EQ(asc.next(QStringLiteral("a")), (VeylTableSort{QStringLiteral("a"), VeylSortDirection::descending}));
    EXPECT_EQ(asc.next(QStringLiteral("a")).next(QStringLiteral("a")), asc);
    EXPECT_EQ(asc.next(QStringLiteral("b")), (VeylTableSort{QStringLiteral("b"), VeylSortDirection::ascending}));
    EXPECT_EQ(asc.toString(), QStringLiteral("VeylTableSort(a, ascending)"));
}

TEST(VeylTableTest, widths_stretch_in_proportion_and_never_shrink)
{
    EXPECT_EQ(VeylTableBase::stretchedWidths({100, 300}, 800), (QList<double>{200, 600}));
    EXPECT_EQ(VeylTableBase::stretchedWidths({100, 300}, 300), (QList<double>{100, 300}));
    EXPECT_EQ(VeylTableBase::stretchedWidths({0, 0}, 300), (QList<double>{0, 0}));
}

struct FrozenCase {
    const char* name;
    QList<double> widths;
    int frozen;
    double available;
    int expected;
};

TEST(VeylTableTest, frozen_band_stays_within_sixty_percent)
{
    const FrozenCase cases[] = {
        {"first_wider_than_60_percent_freezes_none", {700, 100, 100}, 2, 1000, 0},
        {"first_within_two_beyond_freezes_one", {500, 200, 100}, 2, 1000, 1},
        {"both_within_freeze_two", {300, 200, 100}, 2, 1000, 2},
        {"more_than_the_columns_freezes_at_most_all", {100, 100}, 5, 1000, 2},
        {"zero_freezes_none", {100, 100}, 0, 1000, 0},
        {"negative_freezes_none", {100, 100}, -3, 1000, 0},
        {"exactly_60_percent_stays", {600, 100}, 1, 1000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeylTableBase::frozenCount(c.widths, c.frozen, c.available), c.expected);
    }
}

TEST(VeylTableTest, empty_rows_show_the_empty_text_under_the_header)
{
    VeylTable<Wagon> table(wagonColumns());
    table.setEmptyText(QStringLiteral("Keine Wagen"));
    table.setRows({});
    table.resize(600, 400);
    table.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(table.emptyLabel()->isHidden());
    EXPECT_EQ(table.emptyLabel()->text(), QStringLiteral("Keine Wagen"));
    EXPECT_GE(table.emptyLabel()->y(), table.headerHeight());
    EXPECT_EQ(table.scrollingView()->model()->rowCount(), 0);
    table.setRows(manyWagons(3));
    EXPECT_TRUE(table.emptyLabel()->isHidden());
}

TEST(VeylTableTest, frozen_columns_and_row_sizes_follow_the_width)
{
    VeylTable<Wagon> table(wagonColumns());
    table.setFrozenColumns(1);
    table.setRows(manyWagons(50));
    const int bar = table.scrollingView()->verticalScrollBar()->sizeHint().width();
    table.resize(1002 + bar, 500);
    table.show();
    QCoreApplication::processEvents();
    // 330 nominal stretched to 1000: nothing scrolls sideways.
    EXPECT_EQ(table.frozenColumnCount(), 1);
    EXPECT_NEAR(table.currentWidths()[0], 1000.0 * 150 / 330, 0.01);
    EXPECT_FALSE(table.frozenView()->isColumnHidden(0));
    EXPECT_TRUE(table.scrollingView()->isColumnHidden(0));
    EXPECT_EQ(table.scrollingView()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(table.headerHeight(), int(std::lround(1.125 * table.rowHeight())));

    table.resize(202 + bar, 500);
    QCoreApplication::processEvents();
    // 150 of 200 is beyond 60 %: the first column scrolls with the rest.
    EXPECT_EQ(table.frozenColumnCount(), 0);
    EXPECT_TRUE(table.frozenView()->isHidden());
    EXPECT_GT(table.scrollingView()->horizontalScrollBar()->maximum(), 0);
}

TEST(VeylTableTest, header_taps_report_the_next_sort)
{
    VeylTable<Wagon> table(wagonColumns());
    QList<VeylTableSort> reported;
    EXPECT_FALSE(table.headerReactsToTaps(0));
    table.setOnSort([&](const VeylTableSort& s) { reported.append(s); });
    EXPECT_TRUE(table.headerReactsToTaps(0));
    EXPECT_FALSE(table.headerReactsToTaps(1)); // no sort value
    table.tapHeader(1);
    EXPECT_TRUE(reported.isEmpty());
    table.tapHeader(0);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.last(), (VeylTableSort{QStringLiteral("number"), VeylSortDirection::ascending}));
    table.setSort(reported.last());
    table.tapHeader(0);
    EXPECT_EQ(reported.last(), (VeylTableSort{QStringLiteral("number"), VeylSortDirection::descending}));
    table.setSort(reported.last());
    table.tapHeader(0);
    EXPECT_EQ(reported.last(), (VeylTableSort{QStringLiteral("number"), VeylSortDirection::ascending}));
    table.tapHeader(2);
    EXPECT_EQ(reported.last(), (VeylTableSort{QStringLiteral("load"), VeylSortDirection::ascending}));
}

TEST(VeylTableTest, both_bands_scroll_together_and_the_wheel_also_moves_sideways)
{
    VeylTable<Wagon> table(wagonColumns(250));
    table.setFrozenColumns(1);
    table.setRows(manyWagons(200));
    table.resize(602, 400);
    table.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(table.frozenColumnCount(), 1);
    QScrollBar* frozenBar = table.frozenView()->verticalScrollBar();
    QScrollBar* scrollingBar = table.scrollingView()->verticalScrollBar();
    frozenBar->setValue(300);
    EXPECT_EQ(scrollingBar->value(), 300);
    scrollingBar->setValue(120);
    EXPECT_EQ(frozenBar->value(), 120);

    // A scrolling band wider than its space scrolls sideways.
    VeylTable<Wagon> wide({VeylColumn<Wagon>::text(QStringLiteral("a"), QStringLiteral("A"),
                                                   [](const Wagon& w) { return std::optional<QString>(w.number); }, 200),
                           VeylColumn<Wagon>::text(QStringLiteral("b"), QStringLiteral("B"),
                                                   [](const Wagon& w) { return std::optional<QString>(w.type); }, 900)});
    wide.setFrozenColumns(1);
    wide.setRows(manyWagons(200));
    wide.resize(602, 400);
    wide.show();
    QCoreApplication::processEvents();
    QScrollBar* h = wide.scrollingView()->horizontalScrollBar();
    ASSERT_GT(h->maximum(), 0);
    QWidget* viewport = wide.scrollingView()->viewport();
    QWheelEvent down(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(0, -40), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &down);
    EXPECT_EQ(h->value(), 40);
    EXPECT_GT(wide.scrollingView()->verticalScrollBar()->value(), 0);
    // A mainly horizontal gesture is left to the view itself.
    const int before = h->value();
    QWheelEvent sideways(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(-30, -5), QPoint(-90, -15),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &sideways);
    EXPECT_NE(h->value(), before + 5);
    // Clamped at the end.
    h->setValue(h->maximum() - 5);
    QApplication::sendEvent(viewport, &down);
    EXPECT_EQ(h->value(), h->maximum());
}

// The model behind both bands keeps Qt's item model rules through every
// change of rows, columns shown and sort, and while the table goes away.
TEST(VeylTableTest, the_model_keeps_the_item_model_rules)
{
    ModelTesterFindings findings;
    auto table = std::make_unique<VeylTable<Wagon>>(wagonColumns());
    QAbstractItemModel* model = table->scrollingView()->model();
    ASSERT_EQ(table->frozenView()->model(), model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    // Each change is announced before the rows change: whoever reads at the
    // announcement still sees the old rows.
    QList<int> rowsWhenAnnounced;
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset,
                     [&rowsWhenAnnounced, model] { rowsWhenAnnounced.append(model->rowCount()); });
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole), QVariant(QStringLiteral("Wagennummer")));
    EXPECT_FALSE(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model->headerData(-1, Qt::Horizontal, Qt::DisplayRole).isValid());

    table->setRows(manyWagons(5));
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->data(model->index(4, 0)), QVariant(QStringLiteral("31 80 4725 104")));
    table->setFrozenColumns(1);
    table->resize(700, 400);
    table->show();
    QCoreApplication::processEvents();
    table->setRows({});
    EXPECT_EQ(model->rowCount(), 0);
    table->setRows(manyWagons(3));
    table->setSort(VeylTableSort{QStringLiteral("number"), VeylSortDirection::descending});
    QCoreApplication::processEvents();
    EXPECT_EQ(model->rowCount(), 3);
    table.reset();
    EXPECT_EQ(rowsWhenAnnounced, (QList<int>{0, 5, 0, 3}));
    EXPECT_TRUE(findings.findings().isEmpty()) << findings.findings().join(u'\n').toStdString();
}

TEST(VeylTableTest, cells_taps_and_number_texts)
{
    VeylTable<Wagon> table(wagonColumns());
    QList<Wagon> rows{{QStringLiteral("1"), QStringLiteral("Sgns"), 0.0}, {QStringLiteral("2"), QString(), std::nullopt},
                      {QStringLiteral("3"), QString(), 12.4}};
    table.setRows(rows);
    EXPECT_EQ(table.cell(0, 2).text, QString());
    EXPECT_EQ(table.cell(1, 2).text, QString());
    EXPECT_EQ(table.cell(2, 2).text, QStringLiteral("12"));
    EXPECT_EQ(veylTableNumberText(12.46, 1), QStringLiteral("12,5"));
    EXPECT_TRUE(table.columns()[2].alignment & Qt::AlignRight);
    EXPECT_TRUE(table.columns()[0].monospaced);
    std::optional<Wagon> tapped;
    table.setOnRowTap([&](const Wagon& w) { tapped = w; });
    table.resize(600, 400);
    table.show();
    QCoreApplication::processEvents();
    QTableView* view = table.scrollingView();
    const QRect cell = view->visualRect(view->model()->index(2, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_TRUE(tapped.has_value());
    EXPECT_EQ(tapped->number, QStringLiteral("3"));
}

} // namespace
} // namespace veyl
