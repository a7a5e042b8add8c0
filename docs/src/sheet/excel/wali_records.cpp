#include "wali_records.h"

namespace veyl::docs {

namespace {

struct CheckRow {
    WaliProtocolCheck check;
    const char* name;
    const char* key;
    const char* yes;
    const char* no;
};

constexpr CheckRow kChecks[] = {
    {WaliProtocolCheck::wagonListPrepared, "wagonListPrepared", "wagenlisteErstellt", "N14", "Q14"},
    {WaliProtocolCheck::brakeSheetPrepared, "brakeSheetPrepared", "bremszettelErstellt", "AI14", "AL14"},
    {WaliProtocolCheck::couplingChecked, "couplingChecked", "kuppelzustand", "N19", "Q19"},
    {WaliProtocolCheck::tailSignal, "tailSignal", "schlusssignal", "N21", "Q21"},
    {WaliProtocolCheck::dispatcherInformed, "dispatcherInformed", "fdlMitgeteilt", "AI21", "AL21"},
    {WaliProtocolCheck::locomotiveCoupled, "locomotiveCoupled", "tfzGekuppelt", "N23", "Q23"},
    {WaliProtocolCheck::papersComplete, "papersComplete", "papiereVollzaehlig", "AI23", "AL23"},
    {WaliProtocolCheck::devicesChecked, "devicesChecked", "vorrichtungKontrolliert", "N25", "Q25"},
    {WaliProtocolCheck::dangerousGoodsChecked, "dangerousGoodsChecked", "gefahrgutpruefung", "N27", "Q27"},
    {WaliProtocolCheck::ridMarking, "ridMarking", "ridKennzeichnung", "N29", "Q29"},
    {WaliProtocolCheck::ridTakeover, "ridTakeover", "uebernahmeRid", "AI29", "AL29"},
};

const CheckRow& rowOf(WaliProtocolCheck check)
{
    return kChecks[int(check)];
}

} // namespace

QString textOf(WaliActivityLevel level)
{
    static const char* names[] = {"wp4", "wp3", "wp2"};
    return QStringLiteral("WaliActivityLevel.") + QLatin1String(names[int(level)]);
}

QString textOf(WaliProtocolCheck check)
{
    return QStringLiteral("WaliProtocolCheck.") + QLatin1String(rowOf(check).name);
}

std::optional<WaliActivityLevel> activityLevelFromText(const QString& text)
{
    if (text == QLatin1String("WP4"))
        return WaliActivityLevel::wp4;
    if (text == QLatin1String("WP3"))
        return WaliActivityLevel::wp3;
    if (text == QLatin1String("WP2"))
        return WaliActivityLevel::wp2;
    return std::nullopt;
}

std::optional<WaliProtocolCheck> protocolCheckFromKey(const QString& key)
{
    for (const CheckRow& row : kChecks) {
        if (key == QLatin1String(row.key))
            return row.check;
    }
    return std::nullopt;
}

QString yesCell(WaliProtocolCheck check)
{
    return QLatin1String(rowOf(check).yes);
}

QString noCell(WaliProtocolCheck check)
{
    return QLatin1String(rowOf(check).no);
}

bool WaliWuProtocol::isEmpty() const
{
    return timeFrom.isEmpty() && timeTo.isEmpty() && operatingCompany.isEmpty() && transportOrders.isEmpty() &&
           additionalWork.isEmpty() && brakeTestTime.isEmpty() && !fullBrakeTest && !simplifiedBrakeTest &&
           !fullBrakeTestDone && !activityLevel && checks.empty() && damagedWagons.empty();
}

} // namespace veyl::docs
