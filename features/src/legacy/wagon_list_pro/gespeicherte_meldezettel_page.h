#pragma once

#include "legacy/wagon_list_pro/meldezettel_model.h"
#include "legacy/wagon_list_pro/meldezettel_speicher.h"

#include "async/veyl_stream.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace veyl::legacy::wagon_list_pro {

// The records whose train number or operating point, in lower case,
// contains the filter (already in lower case); an empty filter keeps all.
QList<MeldezettelModel> meldezettelTreffer(const QList<MeldezettelModel>& records, const QString& filter);

// The signed-in user's stored train-preparation records, newest first, with
// a filter over train number and operating point. A tap closes the page
// with the record (record mode) or with its id (id mode, returnIdOnly); the
// delete icon removes a record at once. Records that cannot be read are
// left out and counted in a note above the list; a failed deletion is shown
// in a snack bar.
class GespeicherteMeldezettelPage : public QDialog {
    Q_OBJECT
public:
    GespeicherteMeldezettelPage(std::optional<QString> userId, bool returnIdOnly,
                                std::shared_ptr<const FirestoreService> service, QWidget* parent = nullptr);
    ~GespeicherteMeldezettelPage() override;

    std::optional<MeldezettelModel> gewaehlterDatensatz() const { return m_gewaehlterDatensatz; }
    std::optional<QString> gewaehlteId() const { return m_gewaehlteId; }

    // For tests and the screen: what the page shows.
    QLineEdit* filterFeld() const { return m_filter; }
    bool laedt() const { return m_laedt; }
    std::optional<QString> fehler() const { return m_fehler; }
    // The text in place of the list, empty while the cards or the spinner show.
    QString hinweis() const;
    QString unlesbarHinweis() const;
    const QList<MeldezettelModel>& sichtbar() const { return m_sichtbar; }
    // Card texts: title and subtitle of each visible record.
    QStringList kartenTexte() const;
    void tippe(int index);
    void loesche(int index);

signals:
    void geloeschtFehlgeschlagen(const QString& meldung);

private:
    void abonnieren();
    void neuAufbauen();
    static QCoro::Task<void> loeschen(QPointer<GespeicherteMeldezettelPage> self,
                                      std::shared_ptr<const FirestoreService> service, QString id);

    std::optional<QString> m_userId;
    bool m_returnIdOnly;
    std::shared_ptr<const FirestoreService> m_service;
    QList<MeldezettelModel> m_records;
    QList<MeldezettelModel> m_sichtbar;
    int m_unlesbar = 0;
    bool m_laedt = true;
    std::optional<QString> m_fehler;
    QString m_filterText;
    VeylSubscription m_abo;
    std::optional<MeldezettelModel> m_gewaehlterDatensatz;
    std::optional<QString> m_gewaehlteId;

    QLineEdit* m_filter;
    QLabel* m_unlesbarLabel;
    QStackedWidget* m_stapel;
    QLabel* m_text;
    QWidget* m_karten;
    QVBoxLayout* m_kartenLayout;
};

// Record mode: the chosen record, or none when the user leaves without a tap.
QCoro::Task<std::optional<MeldezettelModel>> waehleGespeichertenMeldezettel(
    QPointer<QWidget> context, std::optional<QString> userId,
    std::shared_ptr<const FirestoreService> service = std::make_shared<FirestoreService>());
// Id mode: the chosen record's id, or none.
QCoro::Task<std::optional<QString>> waehleGespeicherteMeldezettelId(
    QPointer<QWidget> context, std::shared_ptr<const FirestoreService> service = std::make_shared<FirestoreService>());

} // namespace veyl::legacy::wagon_list_pro
