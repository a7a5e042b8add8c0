#pragma once

#include "async/veyl_stream.h"

#include <exception>

namespace veyl {

// A stream that gives every listener this one value at once and nothing
// after it.
template <typename T>
VeylStream<T> veylStreamOf(T value)
{
    return VeylStream<T>([value](typename VeylStream<T>::OnData onData, typename VeylStream<T>::OnError) {
        onData(value);
        return VeylSubscription();
    });
}

// A stream that fails every listener at once with the error: how a live
// read reports a refusal that was found before anything was read.
template <typename T>
VeylStream<T> veylFailedStream(std::exception_ptr error)
{
    return VeylStream<T>([error](typename VeylStream<T>::OnData, typename VeylStream<T>::OnError onError) {
        onError(error);
        return VeylSubscription();
    });
}

// The stream that build() returns; when build throws (no session, a refused
// right, a bad argument), a stream that fails every listener with that
// error instead.
template <typename T, typename Build>
VeylStream<T> veylStreamOrFailure(Build build)
{
    try {
        return build();
    } catch (...) {
        return veylFailedStream<T>(std::current_exception());
    }
}

} // namespace veyl
