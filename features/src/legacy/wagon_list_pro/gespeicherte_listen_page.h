#pragma once

#include "unified_wagon_list.h"

#include "async/veyl_stream.h"
#include "staff/colleague.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;

namespace veyl {
class VeylPageFactories;
struct VeylPageRequest;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// What the saved-lists page and the share dialog read and write, through
// the wagon-list data facade and the signed-in user; replaceable in tests.
struct GespeicherteListenQuelle {
    struct Nutzer {
        QString id;
        // Empty when the user has no tenant.
        QString tenantId;
        QString anzeigename;
    };
    std::function<std::optional<Nutzer>()> nutzer;
    std::function<VeylStream<QList<UnifiedWagonList>>(bool received, std::optional<int> limit)> listen;
    std::function<QCoro::Task<bool>(QString id)> loeschen;
    std::function<QCoro::Task<QString>(UnifiedWagonList, QString sender, QString recipientId)> teilen;
    std::function<VeylStream<QList<staff::Colleague>>()> kollegen;
    // Called whenever the signed-in user may have changed.
    std::function<QMetaObject::Connection(QObject* empfaenger, std::function<void()>)> beiNutzerwechsel;

    // The facade and the legacy user view.
    static GespeicherteListenQuelle standard();
};

// The search over train number, stations and wagon numbers (a number
// stored with blanks also found without them).
bool gespeicherteListePasst(const UnifiedWagonList& liste, const QString& suche);
// The store's missing index for an ordered, limited query.
bool gespeicherteListenIndexFehler(const QString& fehler);
// The text a tab shows for a failed read.
QString gespeicherteListenFehlertext(const QString& fehler);
// What the merge page is given for a list.
VeylMap gespeicherteListeFuerZusammenfuegen(const UnifiedWagonList& liste);

// Picks the colleague of the own tenant who receives a copy of a list.
class ShareListDialog : public QDialog {
    Q_OBJECT
public:
    ShareListDialog(QString currentUserId, std::function<void(QString id, QString name)> onUserSelected,
                    std::function<VeylStream<QList<staff::Colleague>>()> kollegen, QWidget* parent = nullptr);
    ~ShareListDialog() override;

    bool laedt() const { return m_laedt; }
    const QList<staff::Colleague>& angeboten() const { return m_kollegen; }
    // The name offered for a colleague ("Unbekannt" for none).
    static QString nameVon(const staff::Colleague& kollege);
    // A tap on a row.
    void waehle(int index);

private:
    void subscribeUsers();
    void aufbauen();

    QString m_currentUserId;
    std::function<void(QString, QString)> m_onUserSelected;
    std::function<VeylStream<QList<staff::Colleague>>()> m_quelle;
    VeylSubscription m_abo;
    QList<staff::Colleague> m_kollegen;
    bool m_laedt = true;
    QWidget* m_bereich;
    QVBoxLayout* m_bereichLage;
};

// The signed-in user's stored wagon lists in two tabs, own and received:
// search, open into the editor that opened the page, delete, share with a
// colleague, and select two to five lists to join them. Closes with the
// chosen list (a UnifiedWagonList) or the merged list (a VeylMap) as its
// result, nothing when the user goes back.
class SavedWagonListsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxAuswahl = 5;
    static constexpr int kGrenze = 100;

    explicit SavedWagonListsPage(QWidget* parent = nullptr,
                                 GespeicherteListenQuelle quelle = GespeicherteListenQuelle::standard());
    ~SavedWagonListsPage() override;

    // The delete question (title, text); the program's confirmation by default.
    void setBestaetigen(std::function<QCoro::Task<bool>(QWidget*, QString, QString)> bestaetigen)
    {
        m_bestaetigen = std::move(bestaetigen);
    }
    // The merge page's way; the real page by default.
    void setZusammenfuegen(std::function<QCoro::Task<QVariant>(QPointer<QWidget>, QList<VeylMap>)> weg)
    {
        m_zusammenfuegen = std::move(weg);
    }
    // The share dialog's way: gives the chosen colleague (id, name) or none.
    using KollegeWahl = std::optional<std::pair<QString, QString>>;
    void setKollegeWaehlen(std::function<QCoro::Task<KollegeWahl>(QPointer<QWidget>, QString)> weg)
    {
        m_kollegeWaehlen = std::move(weg);
    }

    // --- State, for the screen and tests ---
    const QSet<QString>& auswahl() const { return m_auswahl; }
    bool laedt(bool empfangen) const { return empfangen ? m_laedtEmpfangen : m_laedtEigene; }
    std::optional<QString> fehler(bool empfangen) const { return empfangen ? m_fehlerEmpfangen : m_fehlerEigene; }
    bool unbegrenzt() const { return m_unbegrenzt; }
    const QList<UnifiedWagonList>& listen(bool empfangen) const { return empfangen ? m_empfangene : m_eigene; }
    QList<UnifiedWagonList> sichtbar(bool empfangen) const;
    // The text of a tab in place of its cards; empty while it shows cards.
    QString tabText(bool empfangen) const;
    bool zeigtGrenzHinweis(bool empfangen) const;
    QString titel() const;
    QLineEdit* suchFeld() const { return m_suchFeld; }
    bool abonniert(bool empfangen) const;

    void setupSubscriptions();
    void onListSelected(bool an, const UnifiedWagonList& liste);
    void erneutVersuchen(bool empfangen);
    [[nodiscard]] QCoro::Task<void> deleteList(QString id, QString zugnummer);
    [[nodiscard]] QCoro::Task<void> shareListDialog(UnifiedWagonList liste);
    [[nodiscard]] QCoro::Task<void> navigateToMergePage();
    void laden(const UnifiedWagonList& liste);

signals:
    // Every short message the page shows (text).
    void gemeldet(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The floating "Zusammenfügen" while lists are selected.
    void knopfSetzen();
    void abonniere(bool empfangen);
    void neuAufbauen();
    void tabAufbauen(bool empfangen);
    void melde(const QString& text, const QColor& farbe);

    GespeicherteListenQuelle m_quelle;
    std::function<QCoro::Task<bool>(QWidget*, QString, QString)> m_bestaetigen;
    std::function<QCoro::Task<QVariant>(QPointer<QWidget>, QList<VeylMap>)> m_zusammenfuegen;
    std::function<QCoro::Task<KollegeWahl>(QPointer<QWidget>, QString)> m_kollegeWaehlen;

    QString m_suche;
    QSet<QString> m_auswahl;
    std::optional<QString> m_fehlerEigene;
    std::optional<QString> m_fehlerEmpfangen;
    bool m_unbegrenzt = false;
    VeylSubscription m_aboEigene;
    VeylSubscription m_aboEmpfangen;
    std::optional<QString> m_userId;
    std::optional<QString> m_tenantId;
    QList<UnifiedWagonList> m_eigene;
    QList<UnifiedWagonList> m_empfangene;
    bool m_laedtEigene = true;
    bool m_laedtEmpfangen = true;
    bool m_gestartet = false;

    QLabel* m_titel;
    QWidget* m_auswahlLeeren;
    QLineEdit* m_suchFeld;
    QWidget* m_koerper;
    QLabel* m_anmelden;
    QTabWidget* m_tabs;
    QScrollArea* m_rollen[2];
    QPushButton* m_zusammenfuegenKnopf;
};

// The page factory "SavedWagonListsPage".
QWidget* buildSavedWagonListsPage(const VeylPageRequest& request, QWidget* parent);
void registerSavedWagonListsPage(VeylPageFactories& factories);

} // namespace veyl::legacy::wagon_list_pro
