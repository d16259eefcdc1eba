#pragma once

#include <string>

namespace Engine {

/// The scheme and host of `url` as the client that will contact it reads them (libcurl on the desktop,
/// the browser's own URL parser in a page), so what is checked is what gets contacted. False when it
/// reads no URL there.
bool SchemeAndHost(const std::string& url, std::string& scheme, std::string& host);

} // namespace Engine
