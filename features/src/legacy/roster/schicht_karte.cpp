#include "schicht_karte.h"

#include "dienstplan_tag_adapter.h"
#include "dienstplan_tag_aktionen.h"
#include "dienstplan_tag_umfeld.h"
#include "dienstplan_view_model.h"
#include "dienstplan_zeilen.h"
#include "kundenbestaetigung.h"
#include "schichtpapiere_im_dienstplan.h"

#include "features/roster_day/ansprechpartner.h"
#include "features/roster_day/dienstplan_auswahldialoge.h"
#include "features/roster_day/eintrags_karte.h"
#include "features/roster_day/eingabefelder.h"
#include "features/roster_day/gastfahrt_karte.h"
#include "features/roster_day/pause_overview.h"
#include "features/roster_day/shift_time_controls.h"
#include "features/roster_day/weg_karte.h"
#include "features/roster_day/zugfahrten_tabelle.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_confirm.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"
#include "tokens/veyl_icons.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::legacy::roster {

namespace {

using day_document::DayData;
using day_document::ShiftSpecificData;

QString hhmmOderStriche(const std::optional<DateTime>& time) { return roster_day::formatTime(time); }

// A two-line text field whose every change goes to the action; a value
// from the owner never replaces what is being typed.
QPlainTextEdit* zweizeiligesFeld(const QString& label, const QString& value, std::function<void(const QString&)> onChanged,
                                 QWidget* parent)
{
    auto* field = new QPlainTextEdit(parent);
    field->setPlaceholderText(label);
    field->setToolTip(label);
    field->setPlainText(value);
    field->setTabChangesFocus(true);
    // Two lines of text inside the theme's field padding.
    const int line = field->fontMetrics().lineSpacing();
    field->setFixedHeight(std::max(64, line * 2 + 34));
    QObject::connect(field, &QPlainTextEdit::textChanged, field,
                     [field, onChanged = std::move(onChanged)] { onChanged(field->toPlainText()); });
    return field;
}

QWidget* feldMitTitel(const QString& title, QWidget* field, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* label = new QLabel(title, box);
    VeylStyle::setTextStyle(label, "labelMedium");
    layout->addWidget(label);
    layout->addWidget(field);
    return box;
}

} // namespace

SchichtKarte::SchichtKarte(DienstplanTagUmfeld& umfeld, DateTime date, const DayData& day, int index, QWidget* parent)
    : QFrame(parent), m_umfeld(umfeld), m_date(date), m_index(index), m_zweite(index == 1)
{
    setObjectName(QStringLiteral("schichtKarte"));
    DienstplanViewModel& vm = *umfeld.vm;
    veyl::roster::DienstplanTagAktionen& aktionen = umfeld.adapter->aktionen();
    const ShiftSpecificData& shift = day.shifts[std::size_t(index)];
    const bool quittiert = day.isAcknowledged;
    const bool fahrer = vm.isDriverView;
    const std::size_t i = std::size_t(index);

    // Frame: an overlap wins over the cancellation's tint.
    const bool ueberlappt = vm.overlapKeys.contains(QStringLiteral("shift_") + QString::number(index));
    const bool ausfall = shift.isCancelled;
    setProperty("ueberlappt", ueberlappt);
    veylOnThemeChange(this, [this, ueberlappt, ausfall] {
        const VeylColors colors = VeylContext::veylColors(this);
        const QColor orange = colors.orange.base;
        QString border = QStringLiteral("1.5px solid transparent");
        QColor background = colors.surfaceRaised;
        if (ueberlappt) {
            border = QStringLiteral("2px solid ") + orange.name();
        } else if (ausfall) {
            QColor edge = orange;
            edge.setAlphaF(0.4);
            border = QStringLiteral("1.5px solid ") + edge.name(QColor::HexArgb);
            background = colors.surfaceRaised;
            QColor tint = orange;
            tint.setAlphaF(0.05);
            background = QColor::fromRgbF(background.redF() * 0.95 + tint.redF() * 0.05,
                                          background.greenF() * 0.95 + tint.greenF() * 0.05,
                                          background.blueF() * 0.95 + tint.blueF() * 0.05);
        }
        setStyleSheet(QStringLiteral("#schichtKarte { background: %1; border: %2; border-radius: 16px; }")
                          .arg(background.name(), border));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);

    // 1. The driver's status action.
    if (fahrer) {
        auto* status = VeylStyle::textButton(QStringLiteral("Status"), this);
        status->setObjectName(QStringLiteral("schichtStatus"));
        status->setToolTip(QStringLiteral("Status dieser Schicht ändern - Dienst, Bereitschaft, Ausfall"));
        status->setEnabled(!quittiert);
        connect(status, &QPushButton::clicked, this, [this] { m_umfeld.schichtStatusDialog(this, m_index); });
        layout->addWidget(status, 0, Qt::AlignRight);
    }

    // 2. Planned times.
    if (quittiert) {
        if (QWidget* row = buildRowInfo(QStringLiteral("schedule"), QStringLiteral("Geplant"),
                                        hhmmOderStriche(shift.scheduleStartTime) + QStringLiteral(" - ")
                                            + hhmmOderStriche(shift.scheduleEndTime),
                                        {}, this))
            layout->addWidget(row);
    } else {
        auto* planned = new roster_day::PlannedTimeRow(
            [this] { return m_date; },
            [&aktionen, i](const DateTime& time) { aktionen.updateScheduleStartTime(time, i); },
            [&aktionen, i](const DateTime& time) { aktionen.updateScheduleEndTime(time, i); }, umfeld.picker, this);
        planned->setObjectName(QStringLiteral("geplanteZeiten"));
        planned->setTimes(shift.scheduleStartTime, shift.scheduleEndTime);
        layout->addWidget(planned);
    }

    // 3. Contact on site.
    if (quittiert) {
        if (QWidget* row = buildRowInfo(QStringLiteral("person"), QStringLiteral("Ansprechpartner vor Ort"),
                                        shift.contactName.text(), {}, this))
            layout->addWidget(row);
        if (QWidget* row =
                buildRowInfo(QStringLiteral("phone"), QStringLiteral("Telefon"), shift.contactPhone.text(), {}, this))
            layout->addWidget(row);
    } else {
        auto* contact = new roster_day::AnsprechpartnerEingabe(vm, aktionen, index, {}, this);
        contact->setObjectName(QStringLiteral("ansprechpartner"));
        layout->addWidget(contact);
    }

    // 4. Customer.
    const QString client = shift.clientName.text();
    if (!fahrer || !client.isEmpty()) {
        RowInfoOptionen optionen;
        optionen.tapIcon = QStringLiteral("search");
        if (!quittiert) {
            optionen.onTap = [this] {
                detach(roster_day::showEvuSearch(this, m_umfeld.adapter, m_index), this,
                       QStringLiteral("EVU wählen"));
            };
            if (!client.isEmpty())
                optionen.onClear = [&aktionen, i] {
                    aktionen.updateClientName(QString(), i);
                    aktionen.updateEvuCustomer(std::nullopt, i);
                };
        }
        QWidget* row = buildRowInfo(QStringLiteral("business"), QStringLiteral("Kunde (EVU)"),
                                    client.isEmpty() ? QStringLiteral("EVU wählen...") : client, optionen, this);
        row->setObjectName(QStringLiteral("kundeZeile"));
        layout->addWidget(row);
    }

    // 5. The office's note.
    if (!shift.remarks.text().isEmpty()) {
        auto* note = new QFrame(this);
        note->setObjectName(QStringLiteral("adminHinweis"));
        auto* noteLayout = new QHBoxLayout(note);
        noteLayout->setContentsMargins(12, 10, 12, 10);
        auto* icon = new VeylIconView(QStringLiteral("info"), 20, note);
        noteLayout->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        auto* heading = new QLabel(QStringLiteral("Hinweis vom Admin:"), note);
        QFont headingFont = heading->font();
        headingFont.setPixelSize(12);
        headingFont.setBold(true);
        heading->setFont(headingFont);
        auto* text = new QLabel(shift.remarks.text(), note);
        text->setWordWrap(true);
        QFont textFont = text->font();
        textFont.setPixelSize(14);
        textFont.setStrikeOut(ausfall);
        text->setFont(textFont);
        texts->addWidget(heading);
        texts->addWidget(text);
        noteLayout->addLayout(texts, 1);
        veylOnThemeChange(note, [note, icon, heading, text, ausfall] {
            const VeylColorScheme scheme = VeylContext::colors(note);
            QColor accent = ausfall ? scheme.error : QColor(0xE6, 0x51, 0x00);
            QColor fill = ausfall ? scheme.error : QColor(0xFF, 0xC1, 0x07);
            QColor edge = fill;
            fill.setAlpha(ausfall ? 26 : 40);
            edge.setAlpha(ausfall ? 102 : 150);
            note->setStyleSheet(QStringLiteral("#adminHinweis { background: %1; border: 1px solid %2; border-radius: 8px; }")
                                    .arg(fill.name(QColor::HexArgb), edge.name(QColor::HexArgb)));
            icon->setColor(accent);
            heading->setStyleSheet(QStringLiteral("color: %1;").arg(accent.name()));
            if (ausfall)
                text->setStyleSheet(QStringLiteral("color: %1;").arg(scheme.error.name()));
        });
        layout->addWidget(note);
    }

    // 6. The shift's papers.
    if (!quittiert)
        if (QWidget* papers = schichtpapiereDerSchicht(m_date, day, index, this))
            layout->addWidget(papers);

    // 7. Customer confirmation.
    {
        QPointer<DienstplanViewModel> model(&vm);
        auto* knopf = new KundenbestaetigungKnopf(
            m_date,
            [model, index]() -> const ShiftSpecificData* {
                const DayData* current = model ? model->currentData() : nullptr;
                if (!current || index >= int(current->shifts.size()))
                    return nullptr;
                return &current->shifts[std::size_t(index)];
            },
            [model] { return model ? model->anzeigename().value_or(QString()) : QString(); }, this);
        layout->addWidget(knopf);
        if (umfeld.bestaetigungen) {
            const QString filter = day.shifts.size() >= 2 ? client : QString();
            layout->addWidget(new KundenbestaetigungStand(umfeld.bestaetigungen, m_date, filter, std::nullopt,
                                                          umfeld.clock, this));
        }
    }

    // 8. The detail cards of the view.
    if (fahrer) {
        auto* runs = new roster_day::ZugfahrtenAbschnitt(vm, aktionen, index, umfeld.adapter, umfeld.picker, this);
        runs->setObjectName(QStringLiteral("zugfahrten"));
        layout->addWidget(runs);
        layout->addWidget(new roster_day::GastfahrtKarte(vm, aktionen, i, true, this));
        layout->addWidget(new roster_day::GastfahrtKarte(vm, aktionen, i, false, this));
        auto* waiting = new roster_day::EintragsKarte(vm, aktionen, index, roster_day::EintragsArt::standzeit(),
                                                      umfeld.adapter, umfeld.picker, this);
        waiting->setObjectName(QStringLiteral("standzeiten"));
        layout->addWidget(waiting);
        auto* outside = new roster_day::EintragsKarte(vm, aktionen, index, roster_day::EintragsArt::ausserhalb(),
                                                      umfeld.adapter, umfeld.picker, this);
        outside->setObjectName(QStringLiteral("taetigkeiten"));
        layout->addWidget(outside);
    } else {
        for (const bool vorher : {true, false}) {
            auto* weg = new roster_day::WegKarte(vm, aktionen, vorher, index, umfeld.picker, this);
            weg->setObjectName(vorher ? QStringLiteral("wegVorher") : QStringLiteral("wegNachher"));
            layout->addWidget(weg);
        }
    }

    // 9. Divider, 10. the time area.
    layout->addWidget(VeylStyle::divider(this));
    baueZeitbereich(day, this);
}

void SchichtKarte::baueZeitbereich(const DayData& day, QWidget* box)
{
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    DienstplanViewModel& vm = *m_umfeld.vm;
    veyl::roster::DienstplanTagAktionen& aktionen = m_umfeld.adapter->aktionen();
    const ShiftSpecificData& shift = day.shifts[std::size_t(m_index)];
    const bool fahrer = vm.isDriverView;
    const std::size_t i = std::size_t(m_index);

    if (m_index >= 2) {
        // Only the first two shifts have the day's time fields.
        auto* text = new QLabel(QStringLiteral("Diese Schicht kann hier nicht bearbeitet werden."), box);
        text->setObjectName(QStringLiteral("nichtBearbeitbar"));
        QFont font = text->font();
        font.setItalic(true);
        text->setFont(font);
        layout->addWidget(text);
        return;
    }
    if (shift.isCancelled) {
        auto* text = new QLabel(QStringLiteral("Diese Schicht wurde als AUSFALL markiert."), box);
        text->setObjectName(QStringLiteral("ausfallText"));
        text->setAlignment(Qt::AlignCenter);
        QFont font = text->font();
        font.setBold(true);
        font.setItalic(true);
        text->setFont(font);
        VeylStyle::setTone(text, "warning");
        layout->addWidget(text);
        if (fahrer) {
            auto* reason = zweizeiligesFeld(QStringLiteral("Grund für Ausfall / Kommentar"), shift.employeeRemarks.text(),
                                            [&aktionen, i](const QString& value) { aktionen.updateEmployeeRemarks(value, i); },
                                            box);
            reason->setObjectName(QStringLiteral("ausfallGrund"));
            layout->addWidget(feldMitTitel(QStringLiteral("Grund für Ausfall / Kommentar"), reason, box));
            auto* note = new QLabel(QStringLiteral("Dieser Kommentar wird dem Admin im Veyl Commander angezeigt."), box);
            QFont small = note->font();
            small.setPixelSize(10);
            small.setItalic(true);
            note->setFont(small);
            VeylStyle::setTone(note, "muted");
            layout->addWidget(note);
        }
        return;
    }

    const bool manuell = m_zweite ? day.isManualEntryModeShift2 : day.isManualEntryModeShift1;
    if (!fahrer) {
        auto* modus = new QWidget(box);
        auto* row = new QHBoxLayout(modus);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new VeylIconView(manuell ? QStringLiteral("edit") : QStringLiteral("timer"), 20, modus));
        row->addWidget(new QLabel(QStringLiteral("Zeitmodus"), modus));
        row->addStretch(1);
        auto* schalter = new QCheckBox(modus);
        schalter->setObjectName(QStringLiteral("zeitmodus"));
        schalter->setChecked(manuell);
        auto* badge = new QLabel(manuell ? QStringLiteral("Manuell") : QStringLiteral("Auto"), modus);
        badge->setObjectName(QStringLiteral("zeitmodusBadge"));
        VeylStyle::setTone(badge, manuell ? "warning" : "primary");
        const bool zweite = m_zweite;
        connect(schalter, &QCheckBox::toggled, this,
                [&aktionen, zweite](bool value) { aktionen.toggleManualMode(value, zweite); });
        row->addWidget(schalter);
        row->addWidget(badge);
        layout->addWidget(modus);
        if (shift.scheduleStartTime && shift.scheduleEndTime) {
            auto* adopt = VeylStyle::outlinedButton(QStringLiteral("Planzeit übernehmen"), box);
            adopt->setObjectName(QStringLiteral("planzeitUebernehmen"));
            adopt->setIcon(VeylIcons::icon(QStringLiteral("history"), VeylContext::colors(box).primary, 18));
            connect(adopt, &QPushButton::clicked, this,
                    [this] { detach(planzeitUebernehmen(), this, QStringLiteral("Planzeit übernehmen")); });
            layout->addWidget(adopt);
        }
        if (manuell) {
            const bool zweite = m_zweite;
            auto* buttons = new roster_day::ManualTimeButtons(
                m_umfeld.adapter, zweite,
                [this, zweite] {
                    const DayData* current = m_umfeld.vm->currentData();
                    if (!current)
                        return;
                    detach(roster_day::showManualPauseDialog(this, *current, zweite, m_umfeld.adapter, m_umfeld.adapter,
                                                             m_umfeld.picker),
                           this, QStringLiteral("Pausen bearbeiten"));
                },
                m_umfeld.picker, box);
            buttons->setObjectName(QStringLiteral("manuelleZeiten"));
            layout->addWidget(buttons);
        } else {
            auto* stamps = new roster_day::StampButtons(m_umfeld.adapter, m_zweite, m_umfeld.clock, box);
            stamps->setObjectName(QStringLiteral("stempel"));
            stamps->setDay(day);
            layout->addWidget(stamps);
        }
    }

    auto* frame = new QFrame(box);
    frame->setObjectName(QStringLiteral("zeitRahmen"));
    veylOnThemeChange(frame, [frame] {
        frame->setStyleSheet(QStringLiteral("#zeitRahmen { border: 1px solid %1; border-radius: 12px; }")
                                 .arg(VeylContext::veylColors(frame).divider.name()));
    });
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(12, 12, 12, 12);
    if (!fahrer) {
        auto* actual = new roster_day::ActualTimeDisplay(frame);
        actual->setObjectName(QStringLiteral("istZeiten"));
        actual->setDay(day, m_zweite);
        frameLayout->addWidget(actual);
    } else {
        const bool zweite = m_zweite;
        auto* pauses = new roster_day::PauseOverview(
            m_index,
            [this, zweite] {
                const DayData* current = m_umfeld.vm->currentData();
                if (!current)
                    return;
                detach(roster_day::showManualPauseDialog(this, *current, zweite, m_umfeld.adapter, m_umfeld.adapter,
                                                         m_umfeld.picker),
                       this, QStringLiteral("Pausen bearbeiten"));
            },
            frame);
        pauses->setObjectName(QStringLiteral("pausen"));
        pauses->setDay(day);
        frameLayout->addWidget(pauses);
    }
    const QString title = veylTexts().rosterOwnRemarks();
    auto* remark = zweizeiligesFeld(title, shift.employeeRemarks.text(),
                                    [&aktionen, i](const QString& value) {
                                        aktionen.updateEmployeeRemarks(value, i);
                                        aktionen.checkAndSetBereitschaftTime(value, i);
                                    },
                                    frame);
    remark->setObjectName(QStringLiteral("meineBemerkung"));
    frameLayout->addWidget(feldMitTitel(title, remark, frame));
    layout->addWidget(frame);
}

QCoro::Task<void> SchichtKarte::planzeitUebernehmen()
{
    QPointer<SchichtKarte> self(this);
    const QString title = QStringLiteral("Planzeiten übernehmen?");
    const QString message = QStringLiteral("Möchten Sie die geplante Zeit (Soll) als Ist-Zeit übernehmen?\n\n"
                                           "Achtung: Bereits eingetragene Zeiten in diesem Feld werden dabei überschrieben.");
    const QString confirm = QStringLiteral("Übernehmen");
    const std::optional<QString> cancel = QStringLiteral("Abbrechen");
    const bool ok = co_await veylConfirm(this, title, message, confirm, cancel);
    if (!self || !ok)
        co_return;
    // The card may be rebuilt while the adoption saves: hold what the
    // message needs before the write.
    QPointer<QWidget> anchor(window());
    DienstplanTagUmfeld& umfeld = m_umfeld;
    const bool zweite = m_zweite;
    co_await umfeld.adapter->aktionen().adoptPlannedTimes(zweite);
    if (!anchor)
        co_return;
    VeylSnackBarMessage snack;
    snack.text = QStringLiteral("Planzeiten übernommen");
    snack.duration = std::chrono::seconds(1);
    snack.background = VeylContext::veylColors(anchor).success.base;
    VeylSnackBarHost::of(anchor)->show(std::move(snack));
}

} // namespace veyl::legacy::roster
