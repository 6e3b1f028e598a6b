// Whole files read and written with nothing but the system calls: the floor that the store's
// reading and writing rules are measured against. Native (UTF-8) paths; a failure throws.
#pragma once

#include <string>
#include <string_view>

// open, fstat, read, close.
std::string ReadRaw(const std::string& path);
// open (create or truncate), write, close.
void WriteRaw(const std::string& path, std::string_view bytes);
