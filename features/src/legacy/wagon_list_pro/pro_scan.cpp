#include "legacy/wagon_list_pro/pro_scan.h"

#include "legacy/compat/legacy_di.h"

#include "components/veyl_snack_bar.h"
#include "identity/identity.h"
#include "store/veyl_store.h"
#include "wagons/wagon_repository.h"

#include <chrono>

namespace veyl::legacy::wagon_list_pro {

QString scanTypeText(ScanType type)
{
    const char* name = "";
    switch (type) {
    case ScanType::wagonNumber: name = "wagonNumber"; break;
    case ScanType::wagonLength: name = "wagonLength"; break;
    case ScanType::revision: name = "revision"; break;
    case ScanType::maxLoad: name = "maxLoad"; break;
    case ScanType::loadLimit: name = "loadLimit"; break;
    case ScanType::dangerousGoodsPlacard: name = "dangerousGoodsPlacard"; break;
    case ScanType::brakeSwitch: name = "brakeSwitch"; break;
    case ScanType::brakeBlock: name = "brakeBlock"; break;
    case ScanType::printedWagonList: name = "printedWagonList"; break;
    case ScanType::document: name = "document"; break;
    case ScanType::vkmMarking: name = "vkmMarking"; break;
    case ScanType::halterEmail: name = "halterEmail"; break;
    }
    return QStringLiteral("ScanType.") + QLatin1String(name);
}

QCoro::Task<std::optional<ScanErgebnis>> ProScan::oeffnen(QPointer<QWidget> context, ScanType type, QStringList liste,
                                                          bool mitKi)
{
    VeylFotoScanner* scanner = compat::LegacyDi::find<VeylFotoScanner>();
    if (!scanner) {
        meldeFallsNichtVerfuegbar(context);
        co_return std::nullopt;
    }
    co_return co_await scanner->scannen(context, type, std::move(liste), mitKi);
}

bool ProScan::meldeFallsNichtVerfuegbar(QWidget* context)
{
    if (compat::LegacyDi::find<VeylFotoScanner>())
        return false;
    if (VeylSnackBarHost* host = context ? VeylSnackBarHost::of(context) : nullptr) {
        host->dismiss();
        host->show(VeylSnackBarMessage{kNichtVerfuegbar, {}, {}, std::chrono::seconds(5)});
    }
    return true;
}

std::optional<GeraeteWagenbestand::Pruefung> ProScan::bestand()
{
    VeylStore* store = compat::LegacyDi::find<VeylStore>();
    const VeylSessionSource* sessions = compat::LegacyDi::find<VeylSessionSource>();
    if (!store || !sessions)
        return std::nullopt;
    if (std::optional<GeraeteWagenbestand::Pruefung> geraet = GeraeteWagenbestand::instanz().pruefungSofort(sessions))
        return geraet;
    GeraeteWagenbestand::Pruefung pruefung;
    pruefung.wagons = std::make_unique<WagonRepository>(store, sessions);
    pruefung.check = std::make_unique<WagonNumberCheck>(*pruefung.wagons);
    return pruefung;
}

} // namespace veyl::legacy::wagon_list_pro
