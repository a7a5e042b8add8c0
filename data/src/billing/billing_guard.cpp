#include "billing_guard.h"

#include "collection/veyl_collections.h"

#include "errors/errors.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace veyl::BillingGuard {

namespace {

const QString kDraft = QStringLiteral("draft");

// The collections a rule below names.
constexpr const VeylCollection* kGoverned[] = {
    &collections::billingDocuments,   &collections::billingRecurringTemplates, &collections::billingSettings,
    &collections::billingContracts,   &collections::billingAuditLog,           &collections::invoiceJournal,
    &collections::billingPayments,    &collections::billingStoredFiles,        &collections::billingVatReturns,
    &collections::billingCustomers,   &collections::billingDocumentItems,      &collections::billingExpenses,
    &collections::counters,           &collections::billingReminders,
};

[[noreturn]] void refuse(const char16_t* message)
{
    throw StateError(QString::fromUtf16(message));
}

bool is(const VeylCollection& collection, const VeylCollection& expected)
{
    return collection == expected;
}

// The stored value under the key; an absent key reads as null.
const VeylValue& valueIn(const std::optional<VeylMap>& map, QStringView key)
{
    static const VeylValue none;
    return map ? map->value(key) : none;
}

bool isNone(const VeylValue& value)
{
    return value.isNull();
}

// Deep equality: maps by entry count and equal values under equal keys,
// lists position by position; whole and floating-point numbers compare
// numerically. VeylValue's own equality is exactly that.
bool same(const VeylValue& a, const VeylValue& b)
{
    return a == b;
}

QSet<QString> changedKeys(const VeylMap& stored, const VeylMap& write)
{
    QSet<QString> changed;
    for (const auto& [key, value] : write)
        if (!same(stored.value(key), value))
            changed.insert(key);
    return changed;
}

bool onlyWithin(const QSet<QString>& changed, std::initializer_list<const char16_t*> allowed)
{
    QSet<QString> allowedKeys;
    for (const char16_t* key : allowed)
        allowedKeys.insert(QString::fromUtf16(key));
    for (const QString& key : changed)
        if (!allowedKeys.contains(key))
            return false;
    return true;
}

bool isText(const VeylValue& value, const QString& text)
{
    return value.isText() && value.toText() == text;
}

// The archived PDF and its SHA-256 digest are recorded together, once.
void originalOnce(const VeylMap& stored, const VeylMap& write, const QSet<QString>& changed)
{
    if (!changed.contains(QStringLiteral("pdfPath")) && !changed.contains(QStringLiteral("pdfSha256")))
        return;
    static const QRegularExpression digest(QStringLiteral("^[a-f0-9]{64}$"));
    const VeylValue& path = write.value(u"pdfPath");
    const VeylValue& sha = write.value(u"pdfSha256");
    const bool firstTime = isNone(stored.value(u"pdfPath")) && isNone(stored.value(u"pdfSha256"));
    if (!firstTime || !path.isText() || !sha.isText() || !digest.match(sha.toText()).hasMatch())
        refuse(u"Original-PDF und SHA-256 nur einmal gemeinsam hinterlegen.");
}

void checkTaxMode(const VeylMap& write)
{
    const VeylValue& mode = write.value(u"taxMode");
    if (isNone(mode))
        return;
    for (const char16_t* allowed : {u"standard", u"reverseChargeEu", u"thirdCountry"})
        if (isText(mode, QString::fromUtf16(allowed)))
            return;
    refuse(u"Unzulässiger Steuermodus.");
}

// The small-business switch and its history belong to the tax adviser's
// process, not to a settings write.
void checkTaxSettings(const VeylMap& write)
{
    for (const auto& [key, value] : write)
        if (key.startsWith(QStringLiteral("ku_switch_")))
            refuse(u"Unzulässige Steuereinstellung.");
    const VeylValue& tax = write.value(u"tax");
    if (!tax.isMap())
        return;
    for (const char16_t* key : {u"kleinunternehmer", u"regularTaxationFrom", u"regularTaxationReason",
                                u"waiverDeclaredOn", u"previousYearRevenueCents"})
        if (tax.toMap().contains(QStringView(key)))
            refuse(u"Unzulässige Steuereinstellung.");
}

// A signing date is set once, by the database's clock, on a finalised
// contract; the signed scan is recorded once with or after it.
void checkSigning(const std::optional<VeylMap>& stored, const VeylMap& write)
{
    const VeylValue& oldDate = valueIn(stored, u"signedDate");
    const VeylValue& oldScan = valueIn(stored, u"signedFilePath");
    const VeylValue& newDate = write.value(u"signedDate");
    const VeylValue& newScan = write.value(u"signedFilePath");
    const bool signedNow = isText(write.value(u"status"), QStringLiteral("signed"));
    if (signedNow && isNone(newDate))
        refuse(u"Unterzeichnung benötigt die einmalige Serverzeit.");
    if (!same(newDate, oldDate)) {
        const bool allowed = stored && isNone(oldDate) && !isText(valueIn(stored, u"status"), kDraft) && signedNow
            && newDate.isServerTime();
        if (!allowed)
            refuse(u"Unterzeichnung nur einmal mit Serverzeit erfassen.");
    }
    if (!same(newScan, oldScan)) {
        const bool allowed = isNone(oldScan) && newScan.isText() && !isNone(newDate) && signedNow;
        if (!allowed)
            refuse(u"Unterschriebenen Scan nur einmal hinterlegen.");
    }
}

void checkCounter(const VeylMap& stored, const VeylMap& write)
{
    const VeylValue& next = write.value(u"lastValue");
    const VeylValue& last = stored.value(u"lastValue");
    bool allowed = next.isInt() && last.isNumber();
    if (allowed) {
        // Customer numbers may jump (numbers taken over from elsewhere);
        // every other counter moves by exactly one.
        if (isText(stored.value(u"name"), QStringLiteral("customer")))
            allowed = double(next.toInt()) > last.toDouble();
        else
            allowed = double(next.toInt()) == last.toDouble() + 1;
    }
    allowed = allowed && same(write.value(u"lastNumber"), next) && same(write.value(u"name"), stored.value(u"name"))
        && same(write.value(u"year"), stored.value(u"year"));
    if (!allowed)
        refuse(u"Nummernkreis nur um eins fortschreiben.");
}

void checkIssuedDocument(const VeylMap& stored, const VeylMap& write, const QSet<QString>& changed)
{
    if (!onlyWithin(changed, {u"status", u"sentAt", u"cancelledAt", u"cancellationReason", u"cancellationDocumentId",
                              u"pdfPath", u"pdfSha256", u"updatedAt", u"updatedBy"}))
        refuse(u"Ausgestellter Beleg ist unveränderlich.");
    originalOnce(stored, write, changed);
    const VeylValue& status = write.value(u"status");
    const bool quote = isText(stored.value(u"type"), QStringLiteral("quote"));
    const QStringList allowed = quote ? QStringList{QStringLiteral("issued"), QStringLiteral("accepted"),
                                                    QStringLiteral("rejected")}
                                      : QStringList{QStringLiteral("issued"), QStringLiteral("partiallyPaid"),
                                                    QStringLiteral("paid"), QStringLiteral("cancelled")};
    const bool cancelled = isText(stored.value(u"status"), QStringLiteral("cancelled"));
    bool valid = status.isText() && allowed.contains(status.toText());
    if (cancelled)
        valid = isText(status, QStringLiteral("cancelled"));
    if (!valid)
        refuse(u"Ungültiger Belegstatus.");
    if (cancelled
        && (changed.contains(QStringLiteral("cancelledAt")) || changed.contains(QStringLiteral("cancellationReason"))
            || changed.contains(QStringLiteral("cancellationDocumentId"))))
        refuse(u"Stornoverweis bleibt unverändert.");
}

void checkFinalisedContract(const VeylMap& stored, const VeylMap& write, const QSet<QString>& changed)
{
    if (isText(write.value(u"status"), kDraft))
        refuse(u"Finalisierten Vertrag nicht zum Entwurf zurücksetzen.");
    if (!onlyWithin(changed, {u"status", u"notes", u"startDate", u"signedDate", u"signedFilePath", u"endDate",
                              u"noticeMonths", u"noticeTo", u"autoRenew", u"renewalMonths", u"terminatedAt",
                              u"terminationEffective", u"pdfPath", u"pdfSha256", u"recurringTemplateId",
                              u"updatedAt", u"updatedBy"}))
        refuse(u"Vertragstext und Original bleiben unverändert. Neue Fassung anlegen.");
    originalOnce(stored, write, changed);
    if (changed.contains(QStringLiteral("recurringTemplateId"))
        && (!isNone(stored.value(u"recurringTemplateId")) || !write.value(u"recurringTemplateId").isText()))
        refuse(u"Abo-Vorlage nur einmal verknüpfen. Neue Fassung anlegen.");
}

// What may be written at all: the fields of the write alone.
void checkWritten(const VeylCollection& collection, const VeylMap& write)
{
    using namespace collections;
    if (is(collection, billingDocuments) || is(collection, billingRecurringTemplates))
        checkTaxMode(write);
    if (is(collection, billingSettings))
        checkTaxSettings(write);
}

// What may change: the write against the stored document.
void checkChange(const VeylCollection& collection, const std::optional<VeylMap>& stored, const VeylMap& write)
{
    using namespace collections;
    if (is(collection, billingContracts))
        checkSigning(stored, write);
    if (!stored)
        return;
    const QSet<QString> changed = changedKeys(*stored, write);

    if (is(collection, billingAuditLog) || is(collection, invoiceJournal) || is(collection, billingPayments)
        || is(collection, billingStoredFiles) || is(collection, billingVatReturns)) {
        if (!changed.isEmpty())
            refuse(u"Eintrag ist unveränderlich. Neue Fassung oder Gegenbuchung anlegen.");
        return;
    }
    if (is(collection, billingCustomers)) {
        if (!isNone(stored->value(u"number")) && changed.contains(QStringLiteral("number")))
            refuse(u"Kundennummer ist unveränderlich.");
        return;
    }
    if (is(collection, billingDocumentItems)) {
        if (changed.contains(QStringLiteral("documentId")))
            refuse(u"Position nicht auf einen anderen Beleg verschieben.");
        return;
    }
    if (is(collection, billingExpenses)) {
        if (!onlyWithin(changed, {u"attachmentPath", u"rebilledDocumentId", u"updatedAt", u"updatedBy", u"archivedAt",
                                  u"archivedBy", u"correctionReason"}))
            refuse(u"Ausgabe bleibt erhalten. Neue Korrekturfassung anlegen.");
        if (!isNone(stored->value(u"attachmentPath")) && changed.contains(QStringLiteral("attachmentPath")))
            refuse(u"Originalbeleg bleibt erhalten. Neue Fassung anlegen.");
        return;
    }
    if (is(collection, counters)) {
        checkCounter(*stored, write);
        return;
    }
    if (is(collection, billingDocuments)) {
        if (!isText(stored->value(u"status"), kDraft))
            checkIssuedDocument(*stored, write, changed);
        return;
    }
    if (is(collection, billingContracts)) {
        if (!isText(stored->value(u"status"), kDraft))
            checkFinalisedContract(*stored, write, changed);
        return;
    }
    if (is(collection, billingReminders)) {
        // A reminder carries the frozen state of its document: only its
        // original may still be recorded, once.
        if (!onlyWithin(changed, {u"pdfPath", u"pdfSha256", u"updatedAt", u"updatedBy"}))
            refuse(u"Mahnung ist unveränderlich.");
        originalOnce(*stored, write, changed);
    }
}

} // namespace

bool governs(const VeylCollection& collection)
{
    for (const VeylCollection* governed : kGoverned)
        if (*governed == collection)
            return true;
    return false;
}

void validate(const VeylCollection& collection, const std::optional<VeylMap>& stored, const VeylMap& write)
{
    checkWritten(collection, write);
    checkChange(collection, stored, write);
}

void validateMerge(const VeylCollection& collection, const std::optional<VeylMap>& stored, const VeylMap& map)
{
    VeylMap written;
    VeylMap after = stored.value_or(VeylMap());
    for (const auto& [key, value] : map) {
        // A removed field becomes null: it changes when it was stored.
        const VeylValue effective = value.isDelete() ? VeylValue() : value;
        written.insert(key, effective);
        if (!value.isDelete() || after.contains(key))
            after.insert(key, effective);
    }
    checkWritten(collection, written);
    checkChange(collection, stored, after);
}

} // namespace veyl::BillingGuard
