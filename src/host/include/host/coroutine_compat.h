// The coroutine library types under one name, from <coroutine> or, in older libc++ (the web
// build's), from <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace quarterturn::host::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace quarterturn::host::coro
#else
#include <experimental/coroutine>
// Every coroutine in a translation unit that sees this looks up the experimental traits, and
// clang warns at each of them that a newer library will drop those: known, and no choice here.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace quarterturn::host::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace quarterturn::host::coro
#endif
