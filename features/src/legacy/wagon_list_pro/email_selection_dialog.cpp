#include "email_selection_dialog.h"

#include "legacy/compat/email_attachment_utils.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_snack_bar.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"

#include "async/veyl_detach.h"
#include "legacy/compat/compat_log.h"

#include <QAction>
#include <QCheckBox>
#include <QCoroSignal>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QColor kOrange(0xE6, 0x7E, 0x22);

// A plain area that reports a click (tiles, grid cells, history entries).
class KlickFlaeche : public QFrame {
public:
    KlickFlaeche(std::function<void()> onClick, QWidget* parent = nullptr) : QFrame(parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        setFrameShape(QFrame::StyledPanel);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

QString ersterBuchstabe(const QString& name)
{
    const QString t = name.trimmed();
    return t.isEmpty() ? QString() : t.left(1).toUpper();
}

// A circle with the upper-case first letter; the text colour is the one
// that reads on the background (the scheme's "on" colour).
QLabel* avatar(const QString& name, const QColor& farbe, const QColor& schrift, int groesse = 32)
{
    auto* label = new QLabel(ersterBuchstabe(name));
    label->setObjectName(QStringLiteral("avatar"));
    label->setFixedSize(groesse, groesse);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; font-weight: bold; }")
                             .arg(farbe.name(), schrift.name())
                             .arg(groesse / 2));
    return label;
}

QLabel* titel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #6b6b6b; letter-spacing: 1px; }"));
    return label;
}

QLabel* graueZeile(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel { color: #6b6b6b; }"));
    return label;
}

bool enthaelt(const QString& text, const QString& gesucht)
{
    return text.toLower().contains(gesucht);
}

int personenMitEmail(const EvuContact& company)
{
    int n = 0;
    for (const auto& person : company.contactPersons())
        n += person.email().isEmpty() ? 0 : 1;
    return n;
}

QLabel* chipLabel(const QString& text, const QColor& farbe)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(farbe.name()));
    return label;
}

} // namespace

QStringList EmailSelectionResult::allRecipients() const
{
    QStringList out;
    QSet<QString> seen;
    for (const auto& group : recipientGroups) {
        for (const QString& address : group.addresses()) {
            const QString t = address.trimmed();
            if (t.isEmpty() || seen.contains(t))
                continue;
            seen.insert(t);
            out.append(t);
        }
    }
    return out;
}

EmailSelectionDialog::EmailSelectionDialog(QWidget* parent, const QStringList& attachmentPaths,
                                           QList<EvuContact> offered, Optionen optionen)
    : QDialog(parent), m_offered(std::move(offered)),
      m_historyService(optionen.history ? *optionen.history : EmailHistoryService::fuerAngemeldeten()),
      m_dateiWahl(optionen.dateiWahl ? optionen.dateiWahl : DateiWahl(&EmailSelectionDialog::desktopDateiWahl)),
      m_alive(std::make_shared<bool>(true))
{
    setWindowTitle(QStringLiteral("Empfänger wählen"));
    setMaximumSize(600, 800);
    resize(600, 800);

    for (const QString& raw : attachmentPaths) {
        const QString path = raw.trimmed();
        if (path.isEmpty())
            continue;
        const bool schonDa = std::any_of(m_attachments.cbegin(), m_attachments.cend(),
                                         [&](const EmailAttachmentItem& item) { return item.path == path; });
        if (!schonDa)
            m_attachments.append({path, compat::attachmentFileName(path), std::nullopt, false, true});
    }

    const VeylColorScheme farben = VeylContext::colors(this);
    auto* root = new QVBoxLayout(this);

    // Header
    auto* kopf = new QHBoxLayout;
    auto* umschlag = new QLabel;
    umschlag->setPixmap(VeylIcons::pixmap(QStringLiteral("email"), farben.primary, 28));
    kopf->addWidget(umschlag);
    auto* kopfTexte = new QVBoxLayout;
    auto* titelLabel = new QLabel(QStringLiteral("Empfänger wählen"));
    titelLabel->setStyleSheet(QStringLiteral("QLabel { font-size: 18px; font-weight: bold; }"));
    kopfTexte->addWidget(titelLabel);
    kopfTexte->addWidget(graueZeile(QStringLiteral("Verteiler oder Einzelkontakte auswählen")));
    kopf->addLayout(kopfTexte, 1);
    auto* schliessen = new QToolButton;
    schliessen->setIcon(VeylIcons::icon(QStringLiteral("close"), farben.onSurface, 20));
    schliessen->setAutoRaise(true);
    schliessen->setFocusPolicy(Qt::NoFocus);
    connect(schliessen, &QToolButton::clicked, this, &QDialog::reject);
    kopf->addWidget(schliessen);
    root->addLayout(kopf);

    // Search and manual address stay while the body below is rebuilt.
    m_search = new QLineEdit;
    m_search->setClearButtonEnabled(true);
    if (QAction* clear = m_search->findChild<QAction*>())
        clear->setToolTip(QStringLiteral("Suche zurücksetzen"));
    m_search->addAction(VeylIcons::icon(QStringLiteral("search"), farben.onSurfaceVariant, 18), QLineEdit::LeadingPosition);
    root->addWidget(m_search);
    auto* manuellZeile = new QHBoxLayout;
    m_manualField = new QLineEdit;
    m_manualField->setPlaceholderText(QStringLiteral("Email manuell hinzufügen..."));
    m_manualField->addAction(VeylIcons::icon(QStringLiteral("alternate_email"), farben.onSurfaceVariant, 18),
                             QLineEdit::LeadingPosition);
    manuellZeile->addWidget(m_manualField, 1);
    auto* hinzu = new QToolButton;
    hinzu->setIcon(VeylIcons::icon(QStringLiteral("add"), farben.primary, 20));
    hinzu->setToolTip(QStringLiteral("Hinzufügen"));
    manuellZeile->addWidget(hinzu);
    root->addLayout(manuellZeile);
    connect(m_manualField, &QLineEdit::returnPressed, this, &EmailSelectionDialog::addManualEmail);
    connect(hinzu, &QToolButton::clicked, this, &EmailSelectionDialog::addManualEmail);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_searchText = text;
        rebuild();
    });

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    root->addWidget(m_scroll, 1);

    // Footer
    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    fuss->addWidget(abbrechen);
    m_send = new QPushButton;
    m_send->setDefault(false);
    m_send->setAutoDefault(false);
    abbrechen->setAutoDefault(false);
    m_send->setIcon(VeylIcons::icon(QStringLiteral("send"), farben.onPrimary, 18));
    m_send->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; padding: 6px 16px; border-radius: 4px; }"
                                         "QPushButton:disabled { background: #9e9e9e; color: #e0e0e0; }")
                              .arg(farben.primary.name(), farben.onPrimary.name()));
    connect(m_send, &QPushButton::clicked, this, &EmailSelectionDialog::submit);
    fuss->addWidget(m_send);
    root->addLayout(fuss);

    if (optionen.initialSelectedEvu) {
        m_selectedEvu = optionen.initialSelectedEvu;
        if (m_selectedEvu->mailingLists().size() == 1)
            m_lists.append(m_selectedEvu->mailingLists().constFirst());
    }
    loadHistory();
    rebuild();
    m_search->setFocus();
}

EmailSelectionDialog::~EmailSelectionDialog()
{
    *m_alive = false;
}

void EmailSelectionDialog::loadHistory()
{
    // The device store answers at once; the history is read once per opening.
    m_history.clear();
    for (const QString& name : m_historyService.getHistory()) {
        for (const EvuContact& company : m_offered) {
            if (company.name() == name) {
                m_history.append(company);
                break;
            }
        }
    }
    m_historyLoading = false;
}

int EmailSelectionDialog::countRecipients() const
{
    QSet<QString> addresses;
    for (const auto& list : m_lists)
        for (const QString& a : list.addresses())
            addresses.insert(a);
    for (const auto& person : m_persons)
        if (!person.email().isEmpty())
            addresses.insert(person.email());
    for (const QString& a : m_manual)
        addresses.insert(a);
    return int(addresses.size());
}

QList<EmailAttachmentItem> EmailSelectionDialog::includedAttachments() const
{
    QList<EmailAttachmentItem> out;
    for (const auto& item : m_attachments)
        if (item.included)
            out.append(item);
    return out;
}

QList<EvuContact> EmailSelectionDialog::matchingPartners() const
{
    const QString q = m_searchText.toLower();
    QList<EvuContact> out;
    for (const auto& company : m_offered)
        if (enthaelt(company.name(), q))
            out.append(company);
    return out;
}

QList<std::pair<directory::ContactPerson, EvuContact>> EmailSelectionDialog::matchingDirectContacts() const
{
    const QString q = m_searchText.toLower();
    QList<std::pair<directory::ContactPerson, EvuContact>> out;
    for (const auto& company : m_offered)
        for (const auto& person : company.contactPersons())
            if (!person.email().isEmpty() && enthaelt(person.name(), q))
                out.append({person, company});
    return out;
}

QList<directory::MailingList> EmailSelectionDialog::filteredLists() const
{
    if (!m_selectedEvu)
        return {};
    const QString q = m_searchText.trimmed().toLower();
    if (q.isEmpty())
        return m_selectedEvu->mailingLists();
    QList<directory::MailingList> out;
    for (const auto& list : m_selectedEvu->mailingLists()) {
        const bool treffer = enthaelt(list.name(), q)
            || std::any_of(list.addresses().cbegin(), list.addresses().cend(),
                           [&](const QString& a) { return enthaelt(a, q); });
        if (treffer)
            out.append(list);
    }
    return out;
}

QList<directory::ContactPerson> EmailSelectionDialog::filteredPersons() const
{
    if (!m_selectedEvu)
        return {};
    const QString q = m_searchText.trimmed().toLower();
    QList<directory::ContactPerson> out;
    for (const auto& person : m_selectedEvu->contactPersons()) {
        if (person.email().isEmpty())
            continue;
        if (q.isEmpty() || enthaelt(person.name(), q) || enthaelt(person.position(), q) || enthaelt(person.email(), q))
            out.append(person);
    }
    return out;
}

QString EmailSelectionDialog::iconForAttachment(const QString& fileName)
{
    const QString n = fileName.toLower();
    if (n.endsWith(QStringLiteral(".pdf")))
        return QStringLiteral("picture_as_pdf");
    if (n.endsWith(QStringLiteral(".doc")) || n.endsWith(QStringLiteral(".docx")))
        return QStringLiteral("article");
    if (n.endsWith(QStringLiteral(".xls")) || n.endsWith(QStringLiteral(".xlsx")) || n.endsWith(QStringLiteral(".csv")))
        return QStringLiteral("table_chart");
    if (n.endsWith(QStringLiteral(".zip")) || n.endsWith(QStringLiteral(".rar")) || n.endsWith(QStringLiteral(".7z")))
        return QStringLiteral("folder_zip");
    if (compat::attachmentMimeType(n).startsWith(QStringLiteral("image/")))
        return QStringLiteral("image");
    return QStringLiteral("description");
}

QString EmailSelectionDialog::sendLabel() const
{
    const qsizetype n = includedAttachments().size();
    return n == 0 ? QStringLiteral("SENDEN") : QStringLiteral("SENDEN (%1)").arg(n);
}

QString EmailSelectionDialog::attachmentHint() const
{
    const QList<EmailAttachmentItem> included = includedAttachments();
    if (!m_attachments.isEmpty() && included.isEmpty())
        return QStringLiteral("Die E-Mail wird ohne Anhang versendet.");
    const bool alleExtern = std::all_of(included.cbegin(), included.cend(),
                                        [](const EmailAttachmentItem& item) { return item.external; });
    if (!included.isEmpty() && alleExtern && included.size() < m_attachments.size())
        return QStringLiteral("Es werden ausschließlich die externen Dateien versendet.");
    return {};
}

EmailSelectionResult EmailSelectionDialog::selection() const
{
    EmailSelectionResult out;
    out.recipientGroups = m_lists;
    if (!m_persons.isEmpty()) {
        QStringList addresses;
        for (const auto& person : m_persons)
            addresses.append(person.email());
        out.recipientGroups.append(directory::MailingList(EmailSelectionResult::kEinzelkontakte, addresses));
    }
    if (!m_manual.isEmpty())
        out.recipientGroups.append(directory::MailingList(EmailSelectionResult::kManuelleEmpfaenger, m_manual));
    for (const auto& item : includedAttachments())
        out.attachmentPaths.append(item.path);
    return out;
}

void EmailSelectionDialog::selectEvu(const EvuContact& company)
{
    if (m_selectedEvu && m_selectedEvu->name() == company.name())
        return;
    {
        const QSignalBlocker blocker(m_search);
        m_search->clear();
    }
    m_searchText.clear();
    m_selectedEvu = company;
    m_lists.clear();
    m_persons.clear();
    if (company.mailingLists().size() == 1)
        m_lists.append(company.mailingLists().constFirst());
    m_historyService.addToHistory(company.name());
    rebuild();
}

void EmailSelectionDialog::back()
{
    m_selectedEvu.reset();
    {
        const QSignalBlocker blocker(m_search);
        m_search->clear();
    }
    m_searchText.clear();
    rebuild();
}

void EmailSelectionDialog::addManualEmail()
{
    const QString text = m_manualField->text().trimmed();
    if (text.isEmpty() || !text.contains(QLatin1Char('@')))
        return;
    if (!m_manual.contains(text))
        m_manual.append(text);
    m_manualField->clear();
    rebuild();
}

void EmailSelectionDialog::removeManual(const QString& address)
{
    m_manual.removeAll(address);
    rebuild();
}

void EmailSelectionDialog::toggleList(const directory::MailingList& list)
{
    if (!m_lists.removeOne(list))
        m_lists.append(list);
    rebuild();
}

void EmailSelectionDialog::togglePerson(const directory::ContactPerson& person)
{
    if (!m_persons.removeOne(person))
        m_persons.append(person);
    rebuild();
}

void EmailSelectionDialog::toggleAttachment(int index)
{
    if (index < 0 || index >= m_attachments.size())
        return;
    m_attachments[index].included = !m_attachments[index].included;
    rebuild();
}

void EmailSelectionDialog::removeAttachment(int index)
{
    if (index < 0 || index >= m_attachments.size() || !m_attachments[index].external)
        return;
    m_attachments.removeAt(index);
    rebuild();
}

QCoro::Task<void> EmailSelectionDialog::pickExternalFiles()
{
    const std::shared_ptr<bool> alive = m_alive;
    QPointer<EmailSelectionDialog> self(this);
    try {
        const std::optional<QList<GewaehlteAnhangDatei>> picked = co_await m_dateiWahl(this);
        if (!picked || !*alive || !self)
            co_return;
        QList<EmailAttachmentItem> added;
        int nichtUebernommen = 0;
        for (const GewaehlteAnhangDatei& file : *picked) {
            if (file.path.isEmpty()) {
                ++nichtUebernommen;
                continue;
            }
            const auto gleich = [&](const EmailAttachmentItem& item) { return item.path == file.path; };
            if (std::any_of(m_attachments.cbegin(), m_attachments.cend(), gleich)
                || std::any_of(added.cbegin(), added.cend(), gleich))
                continue;
            added.append({file.path, file.name.isEmpty() ? compat::attachmentFileName(file.path) : file.name, file.size,
                          true, true});
        }
        if (!added.isEmpty()) {
            m_attachments.append(added);
            rebuild();
        }
        if (nichtUebernommen > 0)
            VeylSnackBarHost::of(this)->show(
                QStringLiteral("%1 Datei(en) konnten nicht übernommen werden.").arg(nichtUebernommen));
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        compat::compatLog(QStringLiteral("Fehler bei der Dateiauswahl: ") + text);
        if (*alive && self)
            VeylSnackBarHost::of(this)->show(VeylSnackBarMessage{QStringLiteral("Dateiauswahl fehlgeschlagen: ") + text,
                                                                 {}, {}, std::chrono::milliseconds(4000),
                                                                 QColor(0xC6, 0x28, 0x28)});
    }
}

void EmailSelectionDialog::submit()
{
    accept();
}

QCoro::Task<std::optional<QList<GewaehlteAnhangDatei>>> EmailSelectionDialog::desktopDateiWahl(QWidget* parent)
{
    QPointer<QFileDialog> dialog = new QFileDialog(parent, QStringLiteral("Datei wählen"));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int code = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    dialog->deleteLater();
    if (code != QDialog::Accepted)
        co_return std::nullopt;
    QList<GewaehlteAnhangDatei> out;
    for (const QString& path : files) {
        const QFileInfo info(path);
        out.append({path, info.fileName(), info.size()});
    }
    co_return out;
}

QCoro::Task<std::optional<EmailSelectionResult>> EmailSelectionDialog::show(QWidget* page, QStringList attachmentPaths,
                                                                            QList<EvuContact> offered,
                                                                            Optionen optionen)
{
    QPointer<EmailSelectionDialog> dialog
        = new EmailSelectionDialog(page ? page->window() : nullptr, attachmentPaths, std::move(offered),
                                   std::move(optionen));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int code = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<EmailSelectionResult> out;
    if (code == QDialog::Accepted)
        out = dialog->selection();
    dialog->deleteLater();
    co_return out;
}

// --- the screen ---------------------------------------------------------------

void EmailSelectionDialog::rebuild()
{
    m_search->setPlaceholderText(m_selectedEvu
                                     ? QStringLiteral("Kontakt bei %1 suchen...").arg(m_selectedEvu->name())
                                     : QStringLiteral("Partner oder Kontakt suchen..."));
    auto* neu = new QWidget;
    auto* layout = new QVBoxLayout(neu);
    layout->setContentsMargins(0, 4, 8, 4);
    layout->setSpacing(8);
    if (countRecipients() > 0)
        buildSummary(layout);
    buildAttachments(layout);
    if (m_selectedEvu)
        buildDetail(layout);
    else if (!m_searchText.isEmpty())
        buildSearchResults(layout);
    else
        buildOverview(layout);
    layout->addStretch(1);
    if (QWidget* alt = m_scroll->takeWidget())
        alt->deleteLater();
    m_scroll->setWidget(neu);
    m_body = neu;

    m_send->setText(sendLabel());
    m_send->setEnabled(!m_lists.isEmpty() || !m_persons.isEmpty() || !m_manual.isEmpty());
}

void EmailSelectionDialog::buildSummary(QVBoxLayout* into)
{
    const VeylColorScheme farben = VeylContext::colors(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(titel(QStringLiteral("AUSGEWÄHLT")));
    kopf->addWidget(graueZeile(QStringLiteral("%1 Empfänger").arg(countRecipients())));
    kopf->addStretch(1);
    into->addLayout(kopf);
    auto* reihe = new QWidget;
    auto* chips = new QHBoxLayout(reihe);
    chips->setContentsMargins(0, 0, 0, 0);
    auto chip = [&](const QString& text, const QColor& farbe, std::function<void()> entfernen) {
        auto* knopf = new QToolButton;
        knopf->setText(text + QStringLiteral("  ✕"));
        knopf->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; color: %1; border-radius: 12px; padding: 2px 8px; }")
                                 .arg(farbe.name()));
        connect(knopf, &QToolButton::clicked, this, std::move(entfernen));
        chips->addWidget(knopf);
    };
    for (const QString& address : m_manual)
        chip(address, kOrange, [this, address] { removeManual(address); });
    for (const auto& list : m_lists)
        chip(list.name(), farben.primary, [this, list] { toggleList(list); });
    for (const auto& person : m_persons)
        chip(person.name(), farben.secondary, [this, person] { togglePerson(person); });
    chips->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(reihe);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(reihe->sizeHint().height() + 18);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    into->addWidget(scroll);
}

void EmailSelectionDialog::buildAttachments(QVBoxLayout* into)
{
    const VeylColorScheme farben = VeylContext::colors(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(titel(QStringLiteral("ANHÄNGE")));
    const qsizetype n = includedAttachments().size();
    if (n > 0)
        kopf->addWidget(graueZeile(QString::number(n)));
    kopf->addStretch(1);
    auto* waehlen = new QPushButton(QStringLiteral("Datei wählen"));
    waehlen->setIcon(VeylIcons::icon(QStringLiteral("attach_file"), farben.primary, 18));
    waehlen->setAutoDefault(false);
    connect(waehlen, &QPushButton::clicked, this,
            [this] { detach(pickExternalFiles(), this, QStringLiteral("Dateiauswahl")); });
    kopf->addWidget(waehlen);
    into->addLayout(kopf);

    if (m_attachments.isEmpty()) {
        into->addWidget(graueZeile(QStringLiteral("Keine Anhänge. Über \"Datei wählen\" können externe Dateien angehängt werden.")));
        return;
    }
    for (int i = 0; i < m_attachments.size(); ++i) {
        const EmailAttachmentItem& item = m_attachments[i];
        const QColor farbe = item.external ? kOrange : farben.primary;
        auto* kachel = new KlickFlaeche([this, i] { toggleAttachment(i); });
        kachel->setObjectName(QStringLiteral("anhang"));
        auto* zeile = new QHBoxLayout(kachel);
        auto* haken = new QCheckBox;
        haken->setChecked(item.included);
        connect(haken, &QCheckBox::clicked, this, [this, i] { toggleAttachment(i); });
        zeile->addWidget(haken);
        auto* symbol = new QLabel;
        symbol->setPixmap(VeylIcons::pixmap(iconForAttachment(item.fileName), farbe, 24));
        zeile->addWidget(symbol);
        auto* texte = new QVBoxLayout;
        auto* name = new QLabel(item.fileName);
        QFont f = name->font();
        f.setStrikeOut(!item.included);
        name->setFont(f);
        if (!item.included)
            name->setStyleSheet(QStringLiteral("QLabel { color: #9e9e9e; }"));
        texte->addWidget(name);
        QString zweite = item.external ? QStringLiteral("Extern") : QStringLiteral("Automatisch erzeugt");
        if (item.size)
            zweite += QStringLiteral(" • ") + compat::formatAttachmentSize(*item.size);
        texte->addWidget(chipLabel(zweite, farbe));
        zeile->addLayout(texte, 1);
        if (item.external) {
            auto* weg = new QToolButton;
            weg->setIcon(VeylIcons::icon(QStringLiteral("delete_outline"), farben.error, 20));
            weg->setToolTip(QStringLiteral("Anhang entfernen"));
            weg->setAutoRaise(true);
            connect(weg, &QToolButton::clicked, this, [this, i] { removeAttachment(i); });
            zeile->addWidget(weg);
        }
        into->addWidget(kachel);
    }
    const QString hint = attachmentHint();
    if (!hint.isEmpty()) {
        const bool ohne = includedAttachments().isEmpty();
        auto* zeile = new QHBoxLayout;
        auto* symbol = new QLabel;
        symbol->setPixmap(VeylIcons::pixmap(ohne ? QStringLiteral("info_outline") : QStringLiteral("check_circle"),
                                            ohne ? QColor(0x75, 0x75, 0x75) : kOrange, 16));
        zeile->addWidget(symbol);
        zeile->addWidget(chipLabel(hint, ohne ? QColor(0x75, 0x75, 0x75) : kOrange), 1);
        into->addLayout(zeile);
    }
}

QWidget* EmailSelectionDialog::personLine(const directory::ContactPerson& person, const QString& subline)
{
    const VeylColorScheme farben = VeylContext::colors(this);
    auto* zeile = new KlickFlaeche([this, person] { togglePerson(person); });
    zeile->setFrameShape(QFrame::NoFrame);
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* haken = new QCheckBox;
    haken->setChecked(m_persons.contains(person));
    connect(haken, &QCheckBox::clicked, this, [this, person] { togglePerson(person); });
    layout->addWidget(haken);
    layout->addWidget(avatar(person.name(), farben.secondaryContainer, farben.onSecondaryContainer, 28));
    auto* texte = new QVBoxLayout;
    texte->addWidget(new QLabel(person.name()));
    texte->addWidget(graueZeile(subline));
    layout->addLayout(texte, 1);
    return zeile;
}

void EmailSelectionDialog::buildDetail(QVBoxLayout* into)
{
    const VeylColorScheme farben = VeylContext::colors(this);
    const EvuContact& company = *m_selectedEvu;
    auto* kopf = new QHBoxLayout;
    auto* zurueck = new QToolButton;
    zurueck->setIcon(VeylIcons::icon(QStringLiteral("arrow_back"), farben.onSurface, 20));
    zurueck->setToolTip(QStringLiteral("Zurück"));
    zurueck->setAutoRaise(true);
    connect(zurueck, &QToolButton::clicked, this, &EmailSelectionDialog::back);
    kopf->addWidget(zurueck);
    kopf->addWidget(avatar(company.name(), farben.primary, farben.onPrimary, 40));
    auto* texte = new QVBoxLayout;
    auto* name = new QLabel(company.name());
    name->setStyleSheet(QStringLiteral("QLabel { font-size: 16px; font-weight: bold; }"));
    texte->addWidget(name);
    texte->addWidget(graueZeile(QStringLiteral("%1 Verteiler • %2 Kontakte")
                                    .arg(company.mailingLists().size())
                                    .arg(personenMitEmail(company))));
    kopf->addLayout(texte, 1);
    into->addLayout(kopf);

    const QList<directory::MailingList> lists = filteredLists();
    if (!lists.isEmpty()) {
        into->addWidget(titel(QStringLiteral("EMAIL-VERTEILER")));
        auto* reihe = new QHBoxLayout;
        for (const auto& list : lists) {
            auto* chip = new QPushButton(list.name());
            chip->setCheckable(true);
            chip->setChecked(m_lists.contains(list));
            chip->setAutoDefault(false);
            chip->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 12px; padding: 4px 10px; }"
                                               "QPushButton:checked { background: %1; color: %2; }")
                                    .arg(farben.primary.name(), farben.onPrimary.name()));
            connect(chip, &QPushButton::clicked, this, [this, list] { toggleList(list); });
            reihe->addWidget(chip);
        }
        reihe->addStretch(1);
        into->addLayout(reihe);
    }

    const int mitEmail = personenMitEmail(company);
    const QList<directory::ContactPerson> persons = filteredPersons();
    auto* kontaktKopf = new QHBoxLayout;
    kontaktKopf->addWidget(titel(QStringLiteral("EINZELKONTAKTE")));
    if (!m_searchText.isEmpty() && mitEmail > 0)
        kontaktKopf->addWidget(graueZeile(QStringLiteral("%1 / %2").arg(persons.size()).arg(mitEmail)));
    kontaktKopf->addStretch(1);
    into->addLayout(kontaktKopf);
    if (mitEmail == 0) {
        into->addWidget(graueZeile(QStringLiteral("Keine Einzelkontakte mit Email vorhanden.")));
    } else if (persons.isEmpty()) {
        into->addWidget(graueZeile(QStringLiteral("Kein Kontakt passt zu \"%1\".").arg(m_searchText)));
    } else {
        for (const auto& person : persons)
            into->addWidget(personLine(person, person.position()));
    }
}

QWidget* EmailSelectionDialog::companyGrid(const QList<EvuContact>& companies)
{
    const VeylColorScheme farben = VeylContext::colors(this);
    auto* gitter = new QWidget;
    auto* layout = new QGridLayout(gitter);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < companies.size(); ++i) {
        const EvuContact company = companies[i];
        auto* zelle = new KlickFlaeche([this, company] { selectEvu(company); });
        zelle->setObjectName(QStringLiteral("partner"));
        auto* zeile = new QHBoxLayout(zelle);
        zeile->addWidget(avatar(company.name(), farben.primaryContainer, farben.onPrimaryContainer));
        auto* name = new QLabel;
        name->setText(name->fontMetrics().elidedText(company.name(), Qt::ElideRight, 190));
        name->setToolTip(company.name());
        zeile->addWidget(name, 1);
        auto* pfeil = new QLabel;
        pfeil->setPixmap(VeylIcons::pixmap(QStringLiteral("chevron_right"), farben.onSurfaceVariant, 20));
        zeile->addWidget(pfeil);
        layout->addWidget(zelle, i / 2, i % 2);
    }
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return gitter;
}

void EmailSelectionDialog::buildSearchResults(QVBoxLayout* into)
{
    into->addWidget(titel(QStringLiteral("SUCHERGEBNISSE")));
    const QList<EvuContact> partners = matchingPartners();
    const auto contacts = matchingDirectContacts();
    if (!partners.isEmpty()) {
        into->addWidget(titel(QStringLiteral("PARTNER")));
        into->addWidget(companyGrid(partners));
    }
    if (!contacts.isEmpty()) {
        into->addWidget(titel(QStringLiteral("DIREKTKONTAKTE")));
        for (const auto& [person, company] : contacts)
            into->addWidget(personLine(person, person.position() + QStringLiteral(" • ") + company.name()));
    }
    if (partners.isEmpty() && contacts.isEmpty())
        into->addWidget(graueZeile(QStringLiteral("Keine Treffer gefunden.")));
}

void EmailSelectionDialog::buildOverview(QVBoxLayout* into)
{
    const VeylColorScheme farben = VeylContext::colors(this);
    if (!m_historyLoading && !m_history.isEmpty()) {
        into->addWidget(titel(QStringLiteral("ZULETZT VERWENDET")));
        auto* reihe = new QHBoxLayout;
        for (const EvuContact& company : m_history) {
            auto* eintrag = new KlickFlaeche([this, company] { selectEvu(company); });
            eintrag->setObjectName(QStringLiteral("zuletzt"));
            eintrag->setFixedWidth(120);
            auto* spalte = new QVBoxLayout(eintrag);
            spalte->addWidget(avatar(company.name(), farben.tertiaryContainer, farben.onTertiaryContainer), 0, Qt::AlignHCenter);
            auto* name = new QLabel(company.name());
            name->setWordWrap(true);
            name->setAlignment(Qt::AlignHCenter);
            name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
            spalte->addWidget(name);
            reihe->addWidget(eintrag);
        }
        reihe->addStretch(1);
        into->addLayout(reihe);
    }
    into->addWidget(titel(QStringLiteral("VERFÜGBARE PARTNER")));
    into->addWidget(companyGrid(m_offered));
}

} // namespace veyl::legacy::wagon_list_pro
