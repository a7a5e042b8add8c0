#include "schicht_listenwahl.h"

#include "shift_report_pdf_service.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/desktop_components.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/wagon_list_pro/pro_daten.h"
#include "legacy/wagon_list_pro/unified_wagon_list.h"

#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "tokens/veyl_icons.h"

#include "damage/damage_protocol.h"
#include "damage/damage_protocol_codec.h"
#include "store/veyl_store.h"

#include "async/veyl_detach.h"

#include <QCoroSignal>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

#include "errors/failure_text.h"

#include <exception>

namespace veyl::legacy::shift_reports {

using wagon_list_pro::UnifiedWagonList;

namespace {

QString uhr(const DateTime& time)
{
    const DateTime t = time.toLocal();
    return zweistellig(t.hour()) + u':' + zweistellig(t.minute());
}
QString tag(QDate day) { return day.toString(QStringLiteral("dd.MM.yyyy")); }


// The frame of both pickers: title, a content area of 420 × 360 and
// "Abbrechen"; rejecting (also a tap outside, Escape) closes with nothing.
struct Rahmen {
    QPointer<QDialog> dialog;
    QVBoxLayout* inhalt = nullptr;
};

Rahmen rahmen(QWidget* context, const QString& titel)
{
    Rahmen r;
    r.dialog = new QDialog(context);
    r.dialog->setObjectName(QStringLiteral("schichtListenwahl"));
    r.dialog->setWindowTitle(titel);
    auto* spalte = new QVBoxLayout(r.dialog);
    spalte->addWidget(VeylStyle::label(titel, "titleMedium", r.dialog));
    auto* flaeche = new QWidget(r.dialog);
    flaeche->setFixedSize(420, 360);
    r.inhalt = new QVBoxLayout(flaeche);
    r.inhalt->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(flaeche);
    auto* knoepfe = new QDialogButtonBox(r.dialog);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, r.dialog, &QDialog::reject);
    spalte->addWidget(knoepfe);
    return r;
}

QLabel* hinweis(const QString& text, QWidget* parent)
{
    auto* label = VeylStyle::label(text, "bodyMedium", parent);
    label->setObjectName(QStringLiteral("hinweis"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A list of rows (icon, title, subtitle) that closes the dialog with the id of the tapped row.
QListWidget* zeilen(QDialog* dialog, const QString& icon, const QList<std::tuple<QString, QString, QString>>& rows,
                    QWidget* parent)
{
    auto* liste = new QListWidget(parent);
    liste->setObjectName(QStringLiteral("auswahl"));
    const QIcon symbol = VeylIcons::icon(icon, parent->palette().color(QPalette::WindowText), 20);
    for (const auto& [id, titel, unter] : rows) {
        auto* item = new QListWidgetItem(symbol, titel + u'\n' + unter, liste);
        item->setData(Qt::UserRole, id);
    }
    QObject::connect(liste, &QListWidget::itemClicked, dialog, [dialog](QListWidgetItem* item) {
        dialog->setProperty("ergebnis", item->data(Qt::UserRole));
        dialog->accept();
    });
    return liste;
}

QCoro::Task<std::optional<QString>> warte(QPointer<QDialog> dialog)
{
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QString> id;
    if (dialog && result == QDialog::Accepted && dialog->property("ergebnis").isValid())
        id = dialog->property("ergebnis").toString();
    if (dialog)
        dialog->deleteLater();
    co_return id;
}

} // namespace

QString listenTitel(const UnifiedWagonList& list)
{
    QString nummer = list.header.value(u"zugnummer").toText().trimmed();
    if (nummer.isEmpty())
        nummer = list.header.value(u"zugNr").toText().trimmed();
    return nummer.isEmpty() ? QStringLiteral("Wagenliste") : QStringLiteral("Zug ") + nummer;
}

QString listenUntertitel(const UnifiedWagonList& list)
{
    return QString::number(list.wagons.size()) + QStringLiteral(" Wagen • ") + uhr(list.createdAt);
}

QString protokollTitel(const damage::DamageProtocol& protocol)
{
    const QString nummer = protocol.wagonNumber.trimmed();
    return nummer.isEmpty() ? QStringLiteral("Schadprotokoll") : nummer;
}

QString protokollUntertitel(const damage::DamageProtocol& protocol)
{
    QStringList teile;
    if (!protocol.protocolNumber.trimmed().isEmpty())
        teile << QStringLiteral("Nr. ") + protocol.protocolNumber.trimmed();
    if (const std::optional<DateTime> zeit = protocol.recordedAt())
        teile << uhr(*zeit);
    if (protocol.ortSchadensfeststellung && !protocol.ortSchadensfeststellung->trimmed().isEmpty())
        teile << protocol.ortSchadensfeststellung->trimmed();
    return teile.join(QStringLiteral(" • "));
}

QCoro::Task<QList<damage::DamageProtocol>> schadprotokolleVom(QDate day, VeylStore* store,
                                                              const VeylSessionSource* sessions)
{
    const compat::Ruduvuza ruduvuza(sessions);
    if (!store)
        store = ruduvuza.speicher();
    if (!sessions)
        sessions = ruduvuza.sessions();
    if (!store || !sessions || !sessions->sessionOrNull())
        co_return {};
    DamageProtocolRepository repository(store, sessions, [](const VeylDocument& document, const VeylFieldError&) {
        compat::compatLog(QStringLiteral("Schadprotokoll nicht lesbar: ") + document.id());
    });
    QList<damage::DamageProtocol> result;
    for (damage::DamageProtocol& protocol : co_await repository.newestFirst()) {
        const std::optional<DateTime> zeit = protocol.recordedAt();
        if (zeit && zeit->toLocal().date() == day)
            result.append(std::move(protocol));
    }
    co_return result;
}

QCoro::Task<std::optional<QString>> waehleGespeicherteListe(QWidget* context, QDate day)
{
    Rahmen r = rahmen(context, QStringLiteral("Wagenliste vom ") + tag(day));
    QDialog* dialog = r.dialog;
    auto daten = std::make_shared<wagon_list_pro::ProDaten>();
    using Listen = QList<UnifiedWagonList>;
    auto* strom = new compat::DudaroStream<Listen>(
        [daten] { return daten->gespeicherteListen(false); }, QVariant(),
        [dialog, day](QWidget* parent, const compat::StreamSnapshot<Listen>& snapshot) -> QWidget* {
            if (snapshot.error)
                return hinweis(QStringLiteral("Fehler: ") + veylFailureText(snapshot.error), parent);
            if (!snapshot.data)
                return new VeylCircularProgress(40, 4, parent);
            QList<std::tuple<QString, QString, QString>> rows;
            for (const UnifiedWagonList& list : *snapshot.data)
                if (list.createdAt.toLocal().date() == day)
                    rows.append({list.id, listenTitel(list), listenUntertitel(list)});
            if (rows.isEmpty())
                return hinweis(QStringLiteral("Für diesen Tag ist keine Wagenliste gespeichert."), parent);
            return zeilen(dialog, QStringLiteral("list"), rows, parent);
        },
        dialog);
    r.inhalt->addWidget(strom);
    co_return co_await warte(r.dialog);
}

QCoro::Task<std::optional<QString>> waehleSchadprotokoll(QWidget* context, QDate day, VeylStore* store,
                                                         const VeylSessionSource* sessions)
{
    // The loading starts before the dialog opens.
    QCoro::Task<QList<damage::DamageProtocol>> laden = schadprotokolleVom(day, store, sessions);
    Rahmen r = rahmen(context, QStringLiteral("Schadprotokoll vom ") + tag(day));
    QPointer<QDialog> dialog = r.dialog;
    auto* warten = new VeylCircularProgress(40, 4, dialog);
    r.inhalt->addWidget(warten);
    dialog->open();
    QPointer<QWidget> flaeche = r.inhalt->parentWidget();
    QVBoxLayout* inhalt = r.inhalt;
    // The list fills in when the loading ends, while the dialog is open.
    auto fuellen = [](QPointer<QDialog> dialog, QPointer<QWidget> flaeche, QVBoxLayout* inhalt, QWidget* warten,
                      QCoro::Task<QList<damage::DamageProtocol>> laden) -> QCoro::Task<void> {
        QWidget* ergebnis = nullptr;
        QList<damage::DamageProtocol> protokolle;
        QString fehler;
        bool ok = true;
        try {
            protokolle = co_await std::move(laden);
        } catch (...) {
            ok = false;
            fehler = veylFailureText(std::current_exception());
        }
        if (!dialog || !flaeche)
            co_return;
        if (!ok) {
            ergebnis = hinweis(QStringLiteral("Fehler: ") + fehler, flaeche);
        } else if (protokolle.isEmpty()) {
            ergebnis = hinweis(QStringLiteral("Für diesen Tag ist kein Schadprotokoll gespeichert."), flaeche);
        } else {
            QList<std::tuple<QString, QString, QString>> rows;
            for (const damage::DamageProtocol& p : protokolle)
                rows.append({p.id, protokollTitel(p), protokollUntertitel(p)});
            ergebnis = zeilen(dialog, QStringLiteral("report_problem"), rows, flaeche);
        }
        delete warten;
        inhalt->addWidget(ergebnis);
    };
    detach(fuellen(dialog, flaeche, inhalt, warten, std::move(laden)), dialog, QStringLiteral("Schadprotokolle"));
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QString> id;
    if (dialog && result == QDialog::Accepted && dialog->property("ergebnis").isValid())
        id = dialog->property("ergebnis").toString();
    if (dialog)
        dialog->deleteLater();
    co_return id;
}

} // namespace veyl::legacy::shift_reports
