/*
 * Polls a condition against a steady-clock deadline, testing it before looking at the time, so
 * even a zero timeout tests once.
 */
#include "Eventually.h"

#include <thread>

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}
