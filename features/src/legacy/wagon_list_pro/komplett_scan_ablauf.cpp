#include "legacy/wagon_list_pro/komplett_scan_ablauf.h"

#include "components/veyl_snack_bar.h"

#include <QWidget>

#include <chrono>

namespace veyl::legacy::wagon_list_pro {

KomplettScanSchritt KomplettScanSchritt::mitVorschau(Anschrift anschrift, Uebernehmen uebernehmen)
{
    KomplettScanSchritt schritt;
    schritt.anschrift = anschrift;
    schritt.uebernehmen = std::move(uebernehmen);
    return schritt;
}

KomplettScanSchritt KomplettScanSchritt::traegtSelbstEin(std::function<std::optional<QString>()> ergebnis,
                                                         std::function<QCoro::Task<void>()> scannen)
{
    KomplettScanSchritt schritt;
    schritt.anschrift = Anschrift::wagennummer;
    schritt.ergebnis = std::move(ergebnis);
    schritt.scannen = std::move(scannen);
    return schritt;
}

QCoro::Task<std::optional<VeylMap>> KomplettScanAblauf::erfassen(QPointer<QWidget> context,
                                                                 std::shared_ptr<const KiFehlerAuskunft> ki,
                                                                 KiLeserFuer kiLeser, Anschrift anschrift,
                                                                 ScanFlowRunner::Fehler onError,
                                                                 ScanFlowRunner::Beschaeftigt onBusy)
{
    const AnschriftEintrag eintrag = AnschriftKatalog::eintrag(anschrift);
    if (!eintrag.scanTyp)
        co_return std::nullopt;
    auto gelesen = std::make_shared<std::optional<std::pair<VeylMap, bool>>>();
    // Built before the await: the compiler mishandles a conditional inside
    // the operand of co_await.
    ScanFlowRunner::KiLeser leser;
    if (kiLeser)
        leser = kiLeser(anschrift);
    ScanFlowRunner::Ergebnis merken = [gelesen](const VeylMap& werte, bool viaAi) {
        *gelesen = std::make_pair(werte, viaAi);
    };
    co_await ScanFlowRunner::run(std::move(ki), std::move(leser), std::move(merken), context,
                                 QStringLiteral("Komplett-Scan: ") + eintrag.fehlerText, eintrag.datenSchluessel,
                                 std::move(onError), eintrag.fehlerText, *eintrag.scanTyp, std::move(onBusy));
    if (!*gelesen)
        co_return std::nullopt;
    VeylMap werte = (*gelesen)->first;
    werte.insert(QStringLiteral("_viaAi"), (*gelesen)->second);
    co_return werte;
}

QCoro::Task<void> KomplettScanAblauf::starten(QPointer<QWidget> context, std::shared_ptr<const KiFehlerAuskunft> ki,
                                              KiLeserFuer kiLeser, ScanFlowRunner::Fehler onError,
                                              QList<KomplettScanSchritt> schritte, ScanFlowRunner::Beschaeftigt onBusy,
                                              KomplettScanDialoge dialoge)
{
    const KomplettScanDialoge eigene = KomplettScanDialoge::standard();
    if (!dialoge.schritt)
        dialoge.schritt = eigene.schritt;
    if (!dialoge.vorschau)
        dialoge.vorschau = eigene.vorschau;
    if (!dialoge.verworfen)
        dialoge.verworfen = eigene.verworfen;

    QList<ScanSchritt> beschreibungen;
    for (const KomplettScanSchritt& schritt : schritte)
        beschreibungen.append(AnschriftKatalog::schritt(schritt.anschrift));
    QList<std::optional<QString>> ergebnisse(schritte.size());

    for (int position = 0; position < schritte.size(); ++position) {
        const KomplettScanSchritt& schritt = schritte.at(position);
        bool nochmal = true;
        while (nochmal) {
            nochmal = false;
            if (!context)
                co_return;
            const std::optional<ScanWahl> wahl = co_await dialoge.schritt(context, beschreibungen, position, ergebnisse);
            if (!context || !wahl || *wahl == ScanWahl::beenden)
                co_return;
            if (*wahl == ScanWahl::ueberspringen)
                break;
            if (schritt.scannen) {
                co_await schritt.scannen();
                if (!context)
                    co_return;
                const std::optional<QString> eingetragen = schritt.ergebnis ? schritt.ergebnis() : std::nullopt;
                if (eingetragen && !eingetragen->trimmed().isEmpty())
                    ergebnisse[position] = eingetragen;
                break;
            }
            const std::optional<VeylMap> werte =
                co_await erfassen(context, ki, kiLeser, schritt.anschrift, onError, onBusy);
            if (!context)
                co_return;
            if (!werte)
                break;
            const bool viaAi = werte->value(u"_viaAi") == VeylValue(true);
            const QString text = AnschriftKatalog::beschreibe(schritt.anschrift, *werte);
            const std::optional<VorschauWahl> vorschau =
                co_await dialoge.vorschau(context, beschreibungen.at(position), text, viaAi);
            if (!context)
                co_return;
            if (vorschau == VorschauWahl::uebernehmen) {
                if (schritt.uebernehmen && schritt.uebernehmen(*werte, viaAi)) {
                    ergebnisse[position] = text;
                } else {
                    nochmal = co_await dialoge.verworfen(context, beschreibungen.at(position));
                    if (!context)
                        co_return;
                }
            } else if (vorschau == VorschauWahl::wiederholen) {
                nochmal = true;
            }
        }
    }

    if (!context)
        co_return;
    // Only a step that produced a result makes the run a success; a run of
    // skipped or discarded steps says that nothing was taken over.
    bool etwas = false;
    for (const std::optional<QString>& ergebnis : ergebnisse)
        etwas = etwas || ergebnis.has_value();
    if (VeylSnackBarHost* host = VeylSnackBarHost::of(context)) {
        while (host->isShowing())
            host->dismiss();
        if (etwas)
            host->show(VeylSnackBarMessage{kAbgeschlossen, {}, {}, std::chrono::seconds(4), kGruen});
        else
            host->show(VeylSnackBarMessage{kNichtsUebernommen, {}, {}, std::chrono::seconds(4)});
    }
}

} // namespace veyl::legacy::wagon_list_pro
