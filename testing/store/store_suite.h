// A suite base that gives each case a store of the kind under test, and a
// listener that keeps what a live read delivered.
#pragma once

#include "store_fixture.h"

#include "async/veyl_stream.h"
#include "errors/failure_text.h"

#include "run_task.h"
#include "session_of.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <vector>

namespace veyl::testing {

// A suite run over every store implementation.
class StoreSuite : public ::testing::TestWithParam<StoreKind> {
protected:
    StoreSuite() : m_under(GetParam().make()) {}

    VeylStore& store() { return m_under->store(); }
    StoreUnderTest& under() { return *m_under; }
    void seed(const QString& path, const QString& id, const VeylMap& map) { m_under->seed(path, id, map); }
    std::optional<VeylDocument> peek(const QString& path, const QString& id) { return m_under->peek(path, id); }
    VeylMap fieldsOf(const QString& path, const QString& id)
    {
        const std::optional<VeylDocument> document = peek(path, id);
        return document ? document->data() : VeylMap();
    }

private:
    std::unique_ptr<StoreUnderTest> m_under;
};

// Listens to a stream and keeps every value and error in order.
template <typename T>
class StreamProbe {
public:
    explicit StreamProbe(const VeylStream<T>& stream)
    {
        m_subscription = stream.listen([this](const T& value) { values.push_back(value); },
                                       [this](std::exception_ptr error) { errors.push_back(error); });
    }

    // Waits until at least `count` values arrived.
    bool waitForValues(std::size_t count) { return waitUntil([&] { return values.size() >= count; }); }
    bool waitForError() { return waitUntil([&] { return !errors.empty(); }); }
    void cancel() { m_subscription.cancel(); }

    std::vector<T> values;
    std::vector<std::exception_ptr> errors;

private:
    VeylSubscription m_subscription;
};

// The type of a failure for EXPECT_THROW-like checks of stream errors.
template <typename E>
bool isError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace veyl::testing
