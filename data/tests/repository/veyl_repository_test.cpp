#include "repository/veyl_repository.h"

#include "collection/veyl_collections.h"
#include "document/veyl_record.h"
#include "store/memory_store.h"

#include "interfering_store.h"
#include "run_task.h"

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::runTask;

namespace {

// A small record of the tests: a text that must be there and the author.
struct Note {
    QString id;
    QString text;
    QString author;
};

class NoteCodec final : public VeylCodec<Note> {
public:
    Note read(const VeylDocument& document) const override
    {
        const QString text = document.requireString(QStringLiteral("text"));
        if (text == QStringLiteral("kaputt"))
            throw StateError(QStringLiteral("Codec gestoert"));
        return Note{document.id(), text, document.string(QStringLiteral("userId")).value_or(QString())};
    }
    VeylMap write(const Note& note) const override
    {
        VeylMap map;
        map.insert(QStringLiteral("text"), note.text);
        if (!note.author.isEmpty())
            map.insert(QStringLiteral("userId"), note.author);
        return map;
    }
    std::optional<QString> idOf(const Note& note) const override
    {
        return note.id.isEmpty() ? std::nullopt : std::optional<QString>(note.id);
    }
};

const NoteCodec kNoteCodec;

class SwitchableSession : public VeylSessionSource {
public:
    std::optional<VeylSession> current;

    std::optional<VeylSession> sessionOrNull() const override { return current; }
    VeylSession requireSession() const override
    {
        if (!current)
            throw StateError(QStringLiteral("Bitte erneut anmelden."));
        return *current;
    }
};

VeylSession sessionOf(const char* user, VeylRole role, const char* tenant = "t1")
{
    return VeylSession(TenantId(QString::fromLatin1(tenant)), UserId(QString::fromLatin1(user)), {role});
}

struct Unreadable {
    QString id;
    QString key;
};

template <typename T>
class Recording : public T {
public:
    using T::T;
    QList<Unreadable> unreadable;
    void onUnreadable(const VeylDocument& document, const VeylFieldError& error) override
    {
        unreadable.append(Unreadable{document.id(), error.key()});
    }
};

using PlainNotes = Recording<VeylRepository<Note>>;
using GuardedNotes = Recording<AuthorGuarded<Note>>;
using GuardedRecords = Recording<AuthorGuarded<VeylRecord>>;

VeylMap noteFields(const char* text, const char* author, const char* tenant = "t1")
{
    VeylMap map;
    map.insert(QStringLiteral("text"), QString::fromLatin1(text));
    if (author)
        map.insert(QStringLiteral("userId"), QString::fromLatin1(author));
    map.insert(QStringLiteral("tenantId"), QString::fromLatin1(tenant));
    return map;
}

QString denialText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const VeylWriteDenied& denied) {
        return denied.message();
    }
    return QStringLiteral("(nicht verweigert)");
}

const QString kNotAuthorText =
    QStringLiteral("VeylWriteDenied: notes - aendern darf der Verfasser oder: admin, dispatcher, owner.");

class RepositoryTest : public ::testing::Test {
protected:
    RepositoryTest() { sessions.current = sessionOf("u1", VeylRole::user); }

    VeylMap stored(const QString& path, const QString& id)
    {
        const std::optional<VeylDocument> document = runTask(store.rawRead(path, id, sessionOf("o1", VeylRole::owner)));
        return document ? document->data() : VeylMap();
    }
    VeylMap storedNote(const QString& id) { return stored(QStringLiteral("notes"), id); }

    // Something else changes a document while a transaction is between its
    // check and its commit.
    veyl::testing::InterferingStore store;
    SwitchableSession sessions;
    PlainNotes plain{&store, &sessions, collections::notes, &kNoteCodec};
    GuardedNotes guarded{&store, &sessions, collections::notes, &kNoteCodec, QStringLiteral("userId")};
};

} // namespace

// --- The repository base --------------------------------------------------------

TEST_F(RepositoryTest, save_without_id_gives_the_store_id_and_saving_again_merges_into_it)
{
    const QString id = runTask(plain.save(Note{{}, QStringLiteral("erste"), {}}));
    EXPECT_EQ(id, QStringLiteral("mem-1"));
    // Someone else adds a field the record does not know.
    VeylMap extra = storedNote(id);
    extra.insert(QStringLiteral("extra"), 7);
    store.seedAll(QStringLiteral("notes"), {{id, extra}});

    EXPECT_EQ(runTask(plain.save(Note{id, QStringLiteral("zweite"), {}})), id);
    const VeylMap after = storedNote(id);
    EXPECT_EQ(after.value(u"text"), VeylValue(QStringLiteral("zweite")));
    EXPECT_EQ(after.value(u"extra"), VeylValue(7));
    EXPECT_EQ(after.value(u"tenantId"), VeylValue(QStringLiteral("t1")));
    EXPECT_EQ(runTask(plain.all()).size(), 1);

    const std::optional<Note> read = runTask(plain.byId(id));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, QStringLiteral("zweite"));
    EXPECT_FALSE(runTask(plain.byId(QStringLiteral("fehlt"))));
}

TEST_F(RepositoryTest, lists_skip_unreadable_documents_and_report_each)
{
    MemoryStore::Seed seed;
    for (int i = 0; i < 10; ++i) {
        VeylMap fields = noteFields("text", "u1");
        if (i == 4)
            fields.remove(u"text");
        seed.append({QStringLiteral("n%1").arg(i), fields});
    }
    store.seedAll(QStringLiteral("notes"), seed);

    const QList<Note> notes = runTask(plain.all());
    EXPECT_EQ(notes.size(), 9);
    EXPECT_EQ(notes.first().id, QStringLiteral("n0"));
    EXPECT_EQ(notes.last().id, QStringLiteral("n9"));
    ASSERT_EQ(plain.unreadable.size(), 1);
    EXPECT_EQ(plain.unreadable.first().id, QStringLiteral("n4"));
    EXPECT_EQ(plain.unreadable.first().key, QStringLiteral("text"));

    QList<qsizetype> sizes;
    VeylSubscription sub = plain.watch().listen([&](const QList<Note>& list) { sizes.append(list.size()); });
    EXPECT_EQ(sizes, QList<qsizetype>{9});
    EXPECT_EQ(plain.unreadable.size(), 2);

    // A single unreadable document is the caller's failure.
    EXPECT_THROW(runTask(plain.byId(QStringLiteral("n4"))), VeylFieldError);
}

TEST_F(RepositoryTest, other_errors_of_the_codec_end_the_list)
{
    store.seedAll(QStringLiteral("notes"), {{QStringLiteral("a"), noteFields("gut", "u1")},
                                            {QStringLiteral("b"), noteFields("kaputt", "u1")}});
    EXPECT_THROW(runTask(plain.all()), StateError);

    int errors = 0;
    VeylSubscription sub = plain.watch().listen([](const QList<Note>&) { FAIL() << "no list expected"; },
                                                [&](std::exception_ptr) { ++errors; });
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(plain.unreadable.isEmpty());
}

TEST_F(RepositoryTest, a_narrower_query_of_a_subclass_reaches_all_and_watch)
{
    class OwnNotes : public PlainNotes {
    public:
        using PlainNotes::PlainNotes;
        VeylQuery query(QList<VeylFilter> filters, QList<VeylOrder> order, std::optional<int> limit) const override
        {
            filters.append(VeylFilter{QStringLiteral("userId"), VeylOp::isEqualTo, session().user().value()});
            return PlainNotes::query(std::move(filters), std::move(order), limit);
        }
    };
    OwnNotes own{&store, &sessions, collections::notes, &kNoteCodec};
    store.seedAll(QStringLiteral("notes"), {{QStringLiteral("mine"), noteFields("a", "u1")},
                                            {QStringLiteral("theirs"), noteFields("b", "u2")},
                                            {QStringLiteral("foreign"), noteFields("c", "u1", "t2")}});
    const QList<Note> all = runTask(own.all());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().id, QStringLiteral("mine"));

    QList<qsizetype> sizes;
    VeylSubscription sub = own.watch().listen([&](const QList<Note>& list) { sizes.append(list.size()); });
    EXPECT_EQ(sizes, QList<qsizetype>{1});
}

TEST_F(RepositoryTest, without_a_session_every_operation_fails)
{
    sessions.current.reset();
    EXPECT_THROW(runTask(plain.byId(QStringLiteral("a"))), StateError);
    EXPECT_THROW(runTask(plain.all()), StateError);
    EXPECT_THROW(plain.watch(), StateError);
    EXPECT_THROW(runTask(plain.save(Note{{}, QStringLiteral("x"), {}})), StateError);
    EXPECT_THROW(runTask(guarded.save(Note{QStringLiteral("a"), QStringLiteral("x"), {}})), StateError);
    EXPECT_THROW(runTask(guarded.remove(QStringLiteral("a"))), StateError);
    EXPECT_TRUE(runTask(store.rawRead(QStringLiteral("notes"), QStringLiteral("mem-1"),
                                      sessionOf("o1", VeylRole::owner)))
                == std::nullopt);
}

// --- The author guard -----------------------------------------------------------

struct AuthorCase {
    const char* name;
    const char* user;
    VeylRole role;
    bool mayChange;
};

void PrintTo(const AuthorCase& c, std::ostream* os) { *os << c.name; }

class AuthorRuleTest : public RepositoryTest, public ::testing::WithParamInterface<AuthorCase> {};

TEST_P(AuthorRuleTest, only_the_author_or_a_maintainer_changes_a_note_and_the_author_stays)
{
    const AuthorCase& c = GetParam();
    const QString id = runTask(guarded.save(Note{{}, QStringLiteral("von u1"), {}}));
    ASSERT_EQ(storedNote(id).value(u"userId"), VeylValue(QStringLiteral("u1")));

    sessions.current = sessionOf(c.user, c.role);
    EXPECT_EQ(guarded.mayChange(QStringLiteral("u1")), c.mayChange);
    // The record claims another author; the stored one wins.
    const Note change{id, QStringLiteral("geaendert"), QString::fromLatin1(c.user)};
    if (c.mayChange) {
        EXPECT_EQ(runTask(guarded.save(change)), id);
        EXPECT_EQ(storedNote(id).value(u"text"), VeylValue(QStringLiteral("geaendert")));
        EXPECT_EQ(storedNote(id).value(u"userId"), VeylValue(QStringLiteral("u1")));
        EXPECT_TRUE(runTask(guarded.remove(id)));
        EXPECT_TRUE(storedNote(id).isEmpty());
    } else {
        EXPECT_EQ(denialText([&] { runTask(guarded.save(change)); }), kNotAuthorText);
        EXPECT_EQ(denialText([&] { runTask(guarded.remove(id)); }), kNotAuthorText);
        EXPECT_EQ(storedNote(id).value(u"text"), VeylValue(QStringLiteral("von u1")));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AuthorRuleTest,
                         ::testing::Values(AuthorCase{"the_author", "u1", VeylRole::user, true},
                                           AuthorCase{"another_user", "u2", VeylRole::user, false},
                                           AuthorCase{"a_team_lead", "u2", VeylRole::teamLead, false},
                                           AuthorCase{"an_admin", "u3", VeylRole::admin, true},
                                           AuthorCase{"a_dispatcher", "u4", VeylRole::dispatcher, true},
                                           AuthorCase{"an_owner", "u5", VeylRole::owner, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RepositoryTest, a_document_without_author_is_changed_only_by_maintainers)
{
    GuardedRecords taxis{&store, &sessions, collections::taxiCompanies, &veylRecordCodec(),
                         QStringLiteral("addedByUserId")};
    const QString path = QStringLiteral("tenants/t1/taxi_companies");
    store.seedAll(path, {{QStringLiteral("taxi"), {{QStringLiteral("name"), QStringLiteral("Funktaxi")}}}});
    const VeylRecord change{QStringLiteral("taxi"), {{QStringLiteral("name"), QStringLiteral("Neu")}}};

    sessions.current = sessionOf("u1", VeylRole::user);
    EXPECT_FALSE(taxis.mayChange(QString()));
    EXPECT_THROW(runTask(taxis.save(change)), VeylWriteDenied);
    EXPECT_THROW(runTask(taxis.remove(QStringLiteral("taxi"))), VeylWriteDenied);

    sessions.current = sessionOf("u4", VeylRole::dispatcher);
    EXPECT_EQ(runTask(taxis.save(change)), QStringLiteral("taxi"));
    EXPECT_EQ(stored(path, QStringLiteral("taxi")),
              (VeylMap{{QStringLiteral("name"), QStringLiteral("Neu")}, {QStringLiteral("addedByUserId"), QString()}}));
    EXPECT_TRUE(runTask(taxis.remove(QStringLiteral("taxi"))));
}

TEST_F(RepositoryTest, save_with_an_id_not_stored_yet_creates_it_with_the_session_user_as_author)
{
    sessions.current = sessionOf("u2", VeylRole::user);
    EXPECT_EQ(runTask(guarded.save(Note{QStringLiteral("n-7"), QStringLiteral("neu"), QStringLiteral("u9")})),
              QStringLiteral("n-7"));
    const VeylMap note = storedNote(QStringLiteral("n-7"));
    EXPECT_EQ(note.value(u"userId"), VeylValue(QStringLiteral("u2")));
    EXPECT_EQ(note.value(u"tenantId"), VeylValue(QStringLiteral("t1")));

    // A new note without id gets the session user too, whatever the record says.
    const QString created = runTask(guarded.save(Note{{}, QStringLiteral("neu"), QStringLiteral("u9")}));
    EXPECT_EQ(storedNote(created).value(u"userId"), VeylValue(QStringLiteral("u2")));
}

TEST_F(RepositoryTest, missing_and_foreign_documents_are_not_removed_and_foreign_ones_not_overwritten)
{
    store.seedAll(QStringLiteral("notes"), {{QStringLiteral("fremd"), noteFields("anderer Mandant", "u1", "t2")}});
    sessions.current = sessionOf("u3", VeylRole::admin);
    EXPECT_FALSE(runTask(guarded.remove(QStringLiteral("fehlt"))));
    EXPECT_FALSE(runTask(guarded.remove(QStringLiteral("fremd"))));
    EXPECT_EQ(denialText([&] { runTask(guarded.save(Note{QStringLiteral("fremd"), QStringLiteral("x"), {}})); }),
              QStringLiteral("VeylWriteDenied: notes - die Kennung ist vergeben."));
    EXPECT_EQ(storedNote(QStringLiteral("fremd")), noteFields("anderer Mandant", "u1", "t2"));
}

TEST_F(RepositoryTest, remove_without_the_write_rule_gets_the_store_refusal)
{
    GuardedRecords links{&store, &sessions, collections::betriebsstellenLinks, &veylRecordCodec(),
                         QStringLiteral("userId")};
    store.seedAll(QStringLiteral("betriebsstellen_links"),
                  {{QStringLiteral("l"), {{QStringLiteral("tenantId"), QStringLiteral("t1")},
                                          {QStringLiteral("userId"), QStringLiteral("u1")}}}});
    try {
        runTask(links.remove(QStringLiteral("l")));
        FAIL() << "expected a refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::missingRole);
    }
}

// The check of the stored document and the write are one transaction: what
// changes between them makes the store repeat the check.
struct InterferenceCase {
    const char* name;
    // The note as another task rewrites it while the save or removal waits.
    const char* author;
    const char* tenant;
    VeylWriteDenialReason saveRefusal;
    bool removeRefused; // false: the removal answers no
};

void PrintTo(const InterferenceCase& c, std::ostream* os) { *os << c.name; }

class AuthorGuardAtomicTest : public RepositoryTest, public ::testing::WithParamInterface<InterferenceCase> {};

TEST_P(AuthorGuardAtomicTest, a_change_between_check_and_write_cannot_slip_through)
{
    const InterferenceCase& c = GetParam();
    const QString id = runTask(guarded.save(Note{{}, QStringLiteral("von u1"), {}}));
    const VeylMap rewritten = noteFields("umgeschrieben", c.author, c.tenant);
    const auto rewrite = [&](veyl::testing::InterferingStore& s) { s.seedAll(QStringLiteral("notes"), {{id, rewritten}}); };

    store.interfere = rewrite;
    try {
        runTask(guarded.save(Note{id, QStringLiteral("von u1 geaendert"), {}}));
        ADD_FAILURE() << "the save slipped through";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), c.saveRefusal);
    }
    EXPECT_EQ(storedNote(id), rewritten);

    store.seedAll(QStringLiteral("notes"), {{id, noteFields("von u1", "u1")}});
    store.interfere = rewrite;
    if (c.removeRefused)
        EXPECT_THROW(runTask(guarded.remove(id)), VeylWriteDenied);
    else
        EXPECT_FALSE(runTask(guarded.remove(id)));
    EXPECT_EQ(storedNote(id), rewritten);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AuthorGuardAtomicTest,
    ::testing::Values(InterferenceCase{"author_changes", "u2", "t1", VeylWriteDenialReason::notAuthor, true},
                      InterferenceCase{"tenant_changes", "u1", "t2", VeylWriteDenialReason::foreignDocument, false}),
    [](const auto& info) { return std::string(info.param.name); });
