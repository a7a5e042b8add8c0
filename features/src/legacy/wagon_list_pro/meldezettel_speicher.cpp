#include "meldezettel_speicher.h"

#include "document/veyl_document.h"

#include <QDebug>

#include <exception>

namespace veyl::legacy::wagon_list_pro {

FirestoreService::FirestoreService(ProDaten daten) : m_daten(std::move(daten)) {}

FirestoreService::~FirestoreService() = default;

QCoro::Task<QString> FirestoreService::saveMeldezettel(MeldezettelModel record) const
{
    const QString id = record.id.value_or(QString());
    return m_daten.speichereMeldezettel(record.toMap(), id);
}

QCoro::Task<void> FirestoreService::deleteMeldezettel(QString id) const
{
    return m_daten.loescheMeldezettel(std::move(id));
}

GespeicherteMeldezettel FirestoreService::lesen(const QList<VeylDocument>& documents)
{
    GespeicherteMeldezettel result;
    const DateTime jetzt = DateTime::now();
    result.records.reserve(documents.size());
    for (const VeylDocument& document : documents) {
        try {
            result.records.append(MeldezettelModel::fromMap(document, jetzt));
        } catch (const std::exception& e) {
            ++result.unlesbar;
            qDebug().noquote() << QStringLiteral("Meldezettel %1 nicht lesbar: %2")
                                      .arg(document.id(), QString::fromUtf8(e.what()));
        }
    }
    return result;
}

VeylStream<GespeicherteMeldezettel> FirestoreService::getMeldezettelForUser() const
{
    return m_daten.meldezettel().map([](const QList<VeylDocument>& documents) { return lesen(documents); });
}

QCoro::Task<std::optional<MeldezettelModel>> FirestoreService::ladeMeldezettel(QString id) const
{
    const std::optional<VeylDocument> document = co_await m_daten.meldezettelLesen(std::move(id));
    if (!document)
        co_return std::nullopt;
    co_return MeldezettelModel::fromMap(*document);
}

std::optional<QString> FirestoreService::currentUserId() const
{
    return m_daten.nutzerId();
}

} // namespace veyl::legacy::wagon_list_pro
