// SPDX-License-Identifier: MIT
// Work spread over a few threads for the bulk passes over large texts
// (loading, splitting, moving rows): no pool that outlives the call.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qw {

// Runs work(i) for every i < n on up to `threads` threads, the calling
// one among them, each taking the next index as it is free. The first
// exception stops the rest and is rethrown once every thread stopped.
// With one thread (or one index) everything runs on the calling thread;
// where no thread can be started, the ones there do the work.
template <class Work>
void ParallelFor(size_t n, int threads, Work&& work) {
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr error;
  std::mutex errorLock;
  auto run = [&] {
    for (size_t i; !failed.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < n;) {
      try {
        work(i);
      } catch (...) {
        std::lock_guard<std::mutex> hold(errorLock);
        if (!error) error = std::current_exception();
        failed = true;
      }
    }
  };
  std::vector<std::thread> pool;
  const size_t helpers = n == 0 ? 0 : std::min(n, size_t(std::max(threads, 1))) - 1;
  try {
    pool.reserve(helpers);
    for (size_t k = 0; k < helpers; ++k) pool.emplace_back(run);
  } catch (...) {}
  run();
  for (std::thread& t : pool) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace qw
