#pragma once
// Internet error numbers, and how libcurl's failures map onto them.

#include <cstdint>
#include <curl/curl.h>

namespace http {

enum InternetError : std::uint32_t {
    kErrTimeout = 12002,
    kErrInternal = 12004,
    kErrInvalidUrl = 12005,
    kErrUnrecognizedScheme = 12006,
    kErrNameNotResolved = 12007,
    kErrOperationCanceled = 12017,
    kErrCannotConnect = 12029,
    kErrConnectionAborted = 12030,
    kErrConnectionReset = 12031,
    kErrCertDateInvalid = 12035,
    kErrCertNameInvalid = 12038,
    kErrInvalidCaCert = 12045,
    kErrInvalidServerResponse = 12152,
    kErrSecureChannel = 12157,
};

// The internet error number for a failed transfer on handle.
std::uint32_t InternetErrorOf(CURLcode code, CURL* handle);

}  // namespace http
