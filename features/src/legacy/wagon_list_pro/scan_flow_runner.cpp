#include "legacy/wagon_list_pro/scan_flow_runner.h"

#include "legacy/compat/compat_log.h"

#include "ai/veyl_ai_gateway.h"
#include "components/veyl_snack_bar.h"
#include "errors/failure_text.h"
#include "json/veyl_json.h"

#include <QWidget>

#include <chrono>

namespace veyl::legacy::wagon_list_pro {

bool ScanFlowRunner::istAblehnung(const VeylAiError* failure)
{
    return dynamic_cast<const VeylAiNotOnThisDevice*>(failure) || dynamic_cast<const VeylAiUnavailable*>(failure) ||
           dynamic_cast<const VeylAiNotAllowed*>(failure) || dynamic_cast<const VeylAiQuotaExceeded*>(failure);
}

namespace {

void zeigeAblehnung(QWidget* context, const QString& text)
{
    VeylSnackBarHost* host = VeylSnackBarHost::of(context);
    if (!host)
        return;
    while (host->isShowing())
        host->dismiss();
    host->show(VeylSnackBarMessage{text, {}, {}, std::chrono::seconds(5), ScanFlowRunner::kRot});
}

} // namespace

QCoro::Task<void> ScanFlowRunner::run(std::shared_ptr<const KiFehlerAuskunft> ki, KiLeser kiLeser, Ergebnis onResult,
                                      QPointer<QWidget> context, QString logPrefix, QString datenSchluessel,
                                      Fehler onError, QString failureText, ScanType type, Beschaeftigt onBusy)
{
    std::optional<ScanErgebnis> scan = co_await ProScan::oeffnen(context, type);
    if (!scan)
        co_return;

    const auto beschaeftigt = [&onBusy](bool busy) {
        if (onBusy)
            onBusy(busy);
    };

    const auto werte = scan->daten.constFind(datenSchluessel);
    if (werte != scan->daten.constEnd()) {
        beschaeftigt(true);
        try {
            if (onResult)
                onResult(*werte, false);
        } catch (...) {
            beschaeftigt(false);
            throw;
        }
        beschaeftigt(false);
        co_return;
    }

    if (!scan->image)
        co_return;

    beschaeftigt(true);
    std::exception_ptr failure;
    try {
        if (!kiLeser)
            throw VeylError(failureText);
        const QString answer = co_await kiLeser(*scan->image);
        if (answer.contains(QLatin1String("Error")) || !answer.trimmed().startsWith(QLatin1Char('{')))
            throw VeylError(failureText + QStringLiteral(": ") + answer);
        const VeylMap decoded = VeylJson::parseObject(answer);
        if (onResult)
            onResult(decoded, true);
    } catch (...) {
        failure = std::current_exception();
    }

    if (failure) {
        try {
            compat::compatLog(logPrefix + QStringLiteral(": ") + veylFailureText(failure));
            const VeylAiError* letzter = ki ? ki->lastError() : nullptr;
            if (istAblehnung(letzter)) {
                if (context && context->isVisible())
                    zeigeAblehnung(context, ki->meldungFuer(*letzter));
            } else if (onError) {
                onError(failure);
            }
        } catch (...) {
            beschaeftigt(false);
            throw;
        }
    }
    beschaeftigt(false);
}

} // namespace veyl::legacy::wagon_list_pro
