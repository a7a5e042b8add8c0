#include "wali_cached_values.h"

#include "xlsx_workbook.h"

#include "rail/brake_rules.h"

#include <cmath>

namespace veyl::docs {

namespace {

QString textAt(const XlsxSheet& sheet, const QString& reference)
{
    const XlsxCell* cell = sheet.cell(reference);
    return cell && cell->kind == XlsxCell::Kind::text ? cell->text.trimmed() : QString();
}

double numberAt(const XlsxSheet& sheet, const QString& reference)
{
    const XlsxCell* cell = sheet.cell(reference);
    return cell && cell->kind == XlsxCell::Kind::number ? cell->number : 0;
}

QString ref(const char* column, int row)
{
    return QLatin1String(column) + QString::number(row);
}

QString wagonNumberOf(const XlsxSheet& sheet, int row)
{
    const QString b = textAt(sheet, ref("B", row));
    const QString c = textAt(sheet, ref("C", row));
    const QString d = textAt(sheet, ref("D", row));
    const QString e = textAt(sheet, ref("E", row));
    const QString f = textAt(sheet, ref("F", row));
    if (b.isEmpty() && c.isEmpty() && d.isEmpty() && e.isEmpty() && f.isEmpty())
        return {};
    return QStringList{b, c, d, e}.join(QLatin1Char(' ')) + QLatin1Char('-') + f;
}

// The wagon list's totals over rows 15 to 67, read back from the sheet.
struct Wagenliste {
    double wagonCount = 0, axlesLoaded = 0, axlesEmpty = 0, length = 0, load = 0, totalWeight = 0;
    double brakedWeightP = 0, brakedWeightG = 0, brakeCount = 0, unbrakedAxles = 0;
    double discBlockCount = 0, compositeBlockCount = 0;
    QString trainBrakePosition, firstWagonNumber, lastWagonNumber;

    static Wagenliste lies(const XlsxSheet& sheet)
    {
        Wagenliste t;
        for (int row = 15; row <= 67; ++row) {
            if (!textAt(sheet, ref("B", row)).isEmpty())
                ++t.wagonCount;
            const double h = numberAt(sheet, ref("H", row));
            const double i = numberAt(sheet, ref("I", row));
            const double m = numberAt(sheet, ref("M", row));
            const double n = numberAt(sheet, ref("N", row));
            t.axlesLoaded += h;
            t.axlesEmpty += i;
            t.length += numberAt(sheet, ref("J", row));
            t.load += numberAt(sheet, ref("K", row));
            t.totalWeight += numberAt(sheet, ref("L", row));
            t.brakedWeightP += m;
            t.brakedWeightG += n;
            t.brakeCount += (m > 0 ? 1 : 0) + (n > 0 ? 1 : 0);
            if (!(m > 0) && !(n > 0))
                t.unbrakedAxles += h + i;
            const QString block = textAt(sheet, ref("T", row)).toUpper();
            if (block == QLatin1String("D"))
                ++t.discBlockCount;
            else if (block == QLatin1String("K") || block == QLatin1String("L") || block == QLatin1String("LL"))
                ++t.compositeBlockCount;
        }
        t.trainBrakePosition = textAt(sheet, QStringLiteral("R69"));
        t.firstWagonNumber = wagonNumberOf(sheet, 15);
        for (int row = 67; row >= 15; --row) {
            if (!textAt(sheet, ref("B", row)).isEmpty()) {
                t.lastWagonNumber = wagonNumberOf(sheet, row);
                break;
            }
        }
        return t;
    }

    bool longTrain() const { return length > 700; }
    bool trainInG() const { return trainBrakePosition == QLatin1String("G"); }
    bool trainInP() const { return trainBrakePosition == QLatin1String("P"); }

    // Deduction rate of the braked weights in P (template AE14). Above
    // 700 m the rulebook's factors apply (see WaliLayout).
    double abzugSatzP() const
    {
        if (longTrain())
            return trainInG() ? 0 : 1 - rail::BrakeDeduction::factor(rail::TimetableBrakePosition::p,
                                                                      rail::VehicleBrakePosition::p, length);
        return length > 600 ? 0.1 : length > 500 ? 0.05 : 0;
    }
    // Deduction rate of the braked weights in G (template AF74).
    double abzugSatzG() const
    {
        if (longTrain()) {
            if (trainInG())
                return 1 - rail::BrakeDeduction::factor(rail::TimetableBrakePosition::g, rail::VehicleBrakePosition::g,
                                                        length);
            return trainInP() ? 1 - rail::BrakeDeduction::factor(rail::TimetableBrakePosition::p,
                                                                  rail::VehicleBrakePosition::g, length)
                              : 0;
        }
        return trainInP() ? 0.25 : 0;
    }
    double m69() const { return -abzugSatzP(); }
    double n69() const { return -abzugSatzG(); }
    double ae15() const { return brakedWeightP * abzugSatzP(); }
    double m70() const { return brakedWeightP - ae15(); }
    double af75() const { return brakedWeightG * abzugSatzG(); }
    double n70() const { return brakedWeightG - af75(); }
    double m71() const { return m70() + n70(); }
    double ab69() const { return axlesLoaded + axlesEmpty - unbrakedAxles; }
};

using Cells = WaliCachedValues::Cells;

void putText(Cells& cells, const char* cell, const QString& value)
{
    if (!value.isEmpty())
        cells[QLatin1String(cell)] = WaliCachedValue::text(value);
}

void putNumber(Cells& cells, const char* cell, double value)
{
    cells[QLatin1String(cell)] = WaliCachedValue::number(value);
}

Cells zellen(const Wagenliste& t)
{
    Cells cells;
    putNumber(cells, "H68", t.axlesLoaded);
    putNumber(cells, "I68", t.axlesEmpty);
    putNumber(cells, "J68", t.length);
    putNumber(cells, "K68", t.load);
    putNumber(cells, "L68", t.totalWeight);
    putNumber(cells, "M68", t.brakedWeightP);
    putNumber(cells, "N68", t.brakedWeightG);
    putNumber(cells, "M69", t.m69());
    putNumber(cells, "N69", t.n69());
    putNumber(cells, "M70", t.m70());
    putNumber(cells, "N70", t.n70());
    putNumber(cells, "M71", t.m71());
    putNumber(cells, "AA68", t.brakeCount);
    putNumber(cells, "AB69", t.ab69());
    putNumber(cells, "R70", t.totalWeight);
    putNumber(cells, "R71", t.m71());
    putNumber(cells, "R72", t.length);
    putNumber(cells, "R73", t.axlesLoaded + t.axlesEmpty);
    putNumber(cells, "R74", t.compositeBlockCount);
    putNumber(cells, "R75", t.discBlockCount);
    putText(cells, "R76", t.firstWagonNumber);
    putText(cells, "R77", t.lastWagonNumber);
    return cells;
}

Cells brakeSheet(const Wagenliste& t)
{
    Cells cells;
    putNumber(cells, "F10", t.totalWeight);
    putNumber(cells, "F11", t.m71());
    putNumber(cells, "F12", t.axlesLoaded + t.axlesEmpty);
    putNumber(cells, "F20", t.brakeCount);
    putNumber(cells, "F21", t.discBlockCount);
    putNumber(cells, "F22", t.compositeBlockCount);
    putNumber(cells, "F24", t.length);
    putNumber(cells, "F25", t.ab69());
    putText(cells, "F17", t.firstWagonNumber);
    putText(cells, "F18", t.lastWagonNumber);
    return cells;
}

Cells wuProtokoll(const XlsxSheet& list, const Wagenliste& t)
{
    Cells cells;
    const QString train = textAt(list, QStringLiteral("A6"));
    const QString issuer = textAt(list, QStringLiteral("I75"));
    const QString date = textAt(list, QStringLiteral("I2"));
    putText(cells, "P8", train);
    putText(cells, "AI8", issuer);
    putText(cells, "H70", issuer);
    putText(cells, "P9", date);
    putText(cells, "I68", date);
    putText(cells, "AI9", textAt(list, QStringLiteral("O6")));
    putText(cells, "AI10", textAt(list, QStringLiteral("P15")));
    putText(cells, "P31", t.firstWagonNumber);
    putText(cells, "P32", t.lastWagonNumber);
    putNumber(cells, "AI31", t.wagonCount);
    putNumber(cells, "AI32", t.axlesLoaded + t.axlesEmpty);
    return cells;
}

void gesamtzug(Cells& cells, const XlsxSheet& general, const Wagenliste& t)
{
    const double i10 = t.totalWeight + numberAt(general, QStringLiteral("H10"));
    const double i11 = t.m70() + t.n70() + numberAt(general, QStringLiteral("H11"));
    putNumber(cells, "I10", i10);
    putNumber(cells, "I11", i11);
    putNumber(cells, "I12", t.axlesLoaded + t.axlesEmpty + numberAt(general, QStringLiteral("H12")));
    putNumber(cells, "I24", t.length + numberAt(general, QStringLiteral("H24")));
    if (i10 > 0) {
        const double l4 = i11 * 100 / i10;
        putNumber(cells, "L4", l4);
        putNumber(cells, "N4", std::floor(l4));
        putNumber(cells, "I14", std::floor(l4));
    }
}

} // namespace

QString WaliCachedValue::xmlValue() const
{
    if (const QString* text = std::get_if<QString>(&value))
        return *text;
    const double v = std::get<double>(value);
    if (v == std::trunc(v) && std::abs(v) < 1e15)
        return QString::number(qint64(v));
    QString out = QString::number(v, 'f', 10);
    while (out.endsWith(u'0'))
        out.chop(1);
    if (out.endsWith(u'.'))
        out.chop(1);
    return out;
}

const WaliCachedValues::Cells* WaliCachedValues::sheet(int number) const
{
    const auto found = m_sheets.find(number);
    return found == m_sheets.end() ? nullptr : &found->second;
}

WaliCachedValues WaliCachedValues::fromSheets(const XlsxSheet& generalBrakeSheet, const XlsxSheet& wagonList)
{
    const Wagenliste totals = Wagenliste::lies(wagonList);
    WaliCachedValues values;
    values.m_sheets[1] = zellen(totals);
    values.m_sheets[2] = brakeSheet(totals);
    values.m_sheets[3] = wuProtokoll(wagonList, totals);
    Cells general = brakeSheet(totals);
    gesamtzug(general, generalBrakeSheet, totals);
    values.m_sheets[4] = std::move(general);
    return values;
}

} // namespace veyl::docs
