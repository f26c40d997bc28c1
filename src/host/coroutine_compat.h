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
namespace quarterturn::host::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace quarterturn::host::coro
#endif
