// Waiting for something that another process does.
#pragma once

#include <chrono>
#include <functional>

// Waits until condition holds, testing every 20 ms; false if it still fails after timeout.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(20));
