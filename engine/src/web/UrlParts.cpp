#include "UrlParts.h"

#include <emscripten/emscripten.h>

// clang-format off
// "scheme host" of a URL as the page's fetch will read it, into `out`; 0 when it is no URL.
EM_JS(int, pathkeep_url_parts, (const char* url, char* out, int size), {
    try {
        var parsed = new URL(UTF8ToString(url));
        stringToUTF8(parsed.protocol.slice(0, -1) + " " + parsed.hostname, out, size);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace Engine {

bool SchemeAndHost(const std::string& url, std::string& scheme, std::string& host) {
    char parts[2048];
    if (!pathkeep_url_parts(url.c_str(), parts, sizeof parts)) return false;
    const std::string text = parts;
    const auto space = text.find(' ');
    scheme = text.substr(0, space);
    host = space == std::string::npos ? "" : text.substr(space + 1);
    return !host.empty();
}

} // namespace Engine
