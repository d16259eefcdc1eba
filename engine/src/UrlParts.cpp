/*
 * Reads scheme and host through libcurl's URL parser; when only the host is missing, `scheme` has
 * already been overwritten.
 */
#include "UrlParts.h"

#include <curl/curl.h>

namespace Engine {

bool SchemeAndHost(const std::string& url, std::string& scheme, std::string& host) {
    CURLU* parsed = curl_url();
    char* part = nullptr;
    bool ok = parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
              curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK;
    if (ok) {
        scheme = part;
        curl_free(part);
        // Cleared so that the shared curl_free below cannot free the scheme twice if the host
        // lookup fails.
        part = nullptr;
        ok = curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK;
    }
    if (ok) host = part;
    curl_free(part);
    curl_url_cleanup(parsed);
    return ok;
}

} // namespace Engine
