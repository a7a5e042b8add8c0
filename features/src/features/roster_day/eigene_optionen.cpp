#include "features/roster_day/eigene_optionen.h"

#include "legacy/roster/dienstplan_auswahllisten.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "roster/roster_options.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_confirm.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::roster_day {

using legacy::roster::DienstplanAuswahllisten;
using legacy::roster::DienstplanViewModel;
using veyl::roster::RosterOption;

QString eintragLoeschenText(const QString& label)
{
    return QStringLiteral("\"") + label + QStringLiteral("\" wird aus der Auswahlliste entfernt.\n\n"
                                         "Bereits erfasste Dienstplan-Einträge bleiben unverändert erhalten.");
}

QString keineEigenenEintraegeText()
{
    return QStringLiteral("Noch keine eigenen Einträge.\n\nSobald jemand über \"") + DienstplanAuswahllisten::offenesFeld() +
           QStringLiteral("\" einen eigenen Wert einträgt, erscheint er hier und steht allen Kollegen zur Auswahl.");
}

namespace {

QAbstractButton* symbolKnopf(const QString& symbol, const QString& tooltip, bool rot, QWidget* parent)
{
    auto* button = new VeylIconButton(symbol, tooltip, parent);
    button->setAccessibleName(tooltip);
    button->setGlyphSize(20);
    button->setMinimumTapSize(36);
    button->setColorPicker([rot](const VeylColors& colors) { return rot ? colors.danger.base : colors.textMuted; });
    return button;
}

} // namespace

EigeneOptionenDialog::EigeneOptionenDialog(DienstplanViewModel& vm, QString categoryCode, const QString& title,
                                           QWidget* parent)
    : QDialog(parent), m_vm(vm), m_code(std::move(categoryCode))
{
    setObjectName(QStringLiteral("eigeneOptionenDialog"));
    setWindowTitle(title);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    column->addWidget(VeylStyle::label(title, "headlineSmall"));
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* host = new QWidget;
    m_liste = new QVBoxLayout(host);
    m_liste->setContentsMargins(0, 0, 0, 0);
    m_liste->setSpacing(2);
    m_leer = VeylStyle::label(keineEigenenEintraegeText(), "bodyMedium");
    m_leer->setObjectName(QStringLiteral("eigeneOptionenLeer"));
    m_leer->setWordWrap(true);
    m_liste->addWidget(m_leer);
    m_liste->addStretch(1);
    scroll->setWidget(host);
    column->addWidget(scroll, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_schliessen = VeylStyle::textButton(QStringLiteral("Schließen"));
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::accept);
    actions->addWidget(m_schliessen);
    column->addLayout(actions);
    connect(&m_vm, &DienstplanViewModel::changed, this, &EigeneOptionenDialog::aufbauen);
    aufbauen();
    resize(420, 460);
}

void EigeneOptionenDialog::aufbauen()
{
    for (const EigeneOptionZeile& alt : m_zeilen) {
        alt.zeile->hide();
        alt.zeile->deleteLater();
    }
    m_zeilen.clear();
    const DienstplanAuswahllisten& listen = m_vm.auswahllisten();
    const QList<RosterOption> options = listen.customOptionsFor(m_code);
    m_leer->setVisible(options.isEmpty());
    int position = 1;
    for (const RosterOption& option : options) {
        EigeneOptionZeile eintrag;
        eintrag.id = option.id;
        eintrag.label = option.label;
        eintrag.aenderbar = listen.canEditOption(option);
        auto* zeile = new QWidget;
        zeile->setObjectName(QStringLiteral("eigeneOptionZeile"));
        auto* row = new QHBoxLayout(zeile);
        row->setContentsMargins(0, 2, 0, 2);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        QLabel* label = VeylStyle::label(option.label, "bodyLarge");
        label->setObjectName(QStringLiteral("eigeneOptionLabel"));
        label->setTextFormat(Qt::PlainText);
        texts->addWidget(label);
        if (!eintrag.aenderbar) {
            VeylStyle::setTone(label, "muted");
            QLabel* hinweis = VeylStyle::label(QStringLiteral("von einem Kollegen angelegt"), "bodySmall");
            hinweis->setObjectName(QStringLiteral("eigeneOptionFremd"));
            VeylStyle::setTone(hinweis, "muted");
            texts->addWidget(hinweis);
        }
        row->addLayout(texts, 1);
        if (eintrag.aenderbar) {
            eintrag.umbenennen = symbolKnopf(QStringLiteral("edit"), QStringLiteral("Umbenennen"), false, zeile);
            eintrag.loeschen = symbolKnopf(QStringLiteral("delete"), QStringLiteral("Löschen"), true, zeile);
            const QString id = option.id;
            const QString text = option.label;
            connect(eintrag.umbenennen, &QAbstractButton::clicked, this, [this, id, text] {
                detach(umbenennen(id, text), this, QStringLiteral("Eintrag umbenennen"));
            });
            connect(eintrag.loeschen, &QAbstractButton::clicked, this, [this, id, text] {
                detach(loeschen(id, text), this, QStringLiteral("Eintrag löschen"));
            });
            row->addWidget(eintrag.umbenennen);
            row->addWidget(eintrag.loeschen);
        }
        eintrag.zeile = zeile;
        m_liste->insertWidget(position++, zeile);
        m_zeilen.append(eintrag);
    }
}

std::optional<EigeneOptionZeile> EigeneOptionenDialog::zeile(const QString& label) const
{
    for (const EigeneOptionZeile& z : m_zeilen)
        if (z.label == label)
            return z;
    return std::nullopt;
}

QCoro::Task<void> EigeneOptionenDialog::umbenennen(QString id, QString label)
{
    QPointer<EigeneOptionenDialog> self(this);
    QPointer<DienstplanViewModel> vm(&m_vm);
    auto* dialog = new OptionUmbenennenDialog(label, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto ergebnis = std::make_shared<std::optional<QString>>();
    QPointer<OptionUmbenennenDialog> guard(dialog);
    connect(dialog, &QDialog::finished, dialog, [guard, ergebnis](int) {
        if (guard)
            *ergebnis = guard->ergebnis();
    });
    dialog->open();
    co_await home::veylUntilClosed(dialog, &QDialog::finished);
    if (!self || !vm || !*ergebnis)
        co_return;
    const QString text = **ergebnis;
    if (text.isEmpty() || text == label.trimmed())
        co_return;
    QCoro::Task<void> renaming = vm->auswahllisten().renameCustomOption(id, text);
    co_await std::move(renaming);
}

QCoro::Task<void> EigeneOptionenDialog::loeschen(QString id, QString label)
{
    QPointer<EigeneOptionenDialog> self(this);
    QPointer<DienstplanViewModel> vm(&m_vm);
    QCoro::Task<bool> asking = veylConfirm(this, QStringLiteral("Eintrag löschen?"), eintragLoeschenText(label),
                                           QStringLiteral("Löschen"), QStringLiteral("Abbrechen"), true);
    const bool ja = co_await std::move(asking);
    if (!ja || !self || !vm)
        co_return;
    QCoro::Task<void> removing = vm->auswahllisten().deleteCustomOption(id);
    co_await std::move(removing);
}

OptionUmbenennenDialog::OptionUmbenennenDialog(const QString& label, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("optionUmbenennenDialog"));
    setWindowTitle(QStringLiteral("Eintrag umbenennen"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    column->addWidget(VeylStyle::label(QStringLiteral("Eintrag umbenennen"), "headlineSmall"));
    QLabel* caption = VeylStyle::label(QStringLiteral("Bezeichnung"), "bodySmall");
    VeylStyle::setTone(caption, "muted");
    column->addWidget(caption);
    m_feld = new QLineEdit(label);
    m_feld->setObjectName(QStringLiteral("optionBezeichnung"));
    m_feld->setAccessibleName(QStringLiteral("Bezeichnung"));
    column->addWidget(m_feld);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_abbrechen = VeylStyle::textButton(QStringLiteral("Abbrechen"));
    m_speichern = VeylStyle::filledButton(QStringLiteral("Speichern"));
    actions->addWidget(m_abbrechen);
    actions->addWidget(m_speichern);
    column->addLayout(actions);
    const auto speichern = [this] {
        m_ergebnis = m_feld->text().trimmed();
        accept();
    };
    connect(m_speichern, &QPushButton::clicked, this, speichern);
    connect(m_feld, &QLineEdit::returnPressed, this, speichern);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    m_speichern->setAutoDefault(false);
    m_abbrechen->setAutoDefault(false);
    m_feld->setFocus();
    resize(380, 180);
}

QCoro::Task<void> showCustomOptionsManager(QWidget* context, QString categoryCode, QString title,
                                           DienstplanViewModel& vm)
{
    auto* dialog = new EigeneOptionenDialog(vm, categoryCode, title, context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    co_await home::veylUntilClosed(dialog, &QDialog::finished);
}

} // namespace veyl::roster_day
