/*
 * Turns a failed libcurl transfer into one internet error number, and such a number into a short
 * text. InternetErrorOf decides from the CURLcode alone, except for a refused certificate and a
 * broken send or receive: there CertificateError or ConnectionError asks the handle for details.
 * It must therefore run while the handle still holds the results of that transfer. ErrorText is a
 * separate lookup in a constant table and needs no handle.
 */
#include "http/internet_error.h"

#include "http/fetch.h"

#include <cerrno>

namespace http {
namespace {

struct ErrorEntry {
    std::uint32_t number;
    const char* text;
};

constexpr ErrorEntry kErrorTexts[] = {
    {12001, "Out of handles"},
    {12002, "Timeout"},
    {12004, "Internal Error"},
    {12005, "Invalid URL"},
    {12006, "Unrecognized Scheme"},
    {12007, "Service Name Not Resolved"},
    {12008, "Protocol Not Found"},
    {12013, "Incorrect User Name"},
    {12014, "Incorrect Password"},
    {12015, "Login Failure"},
    {12016, "Invalid Operation"},
    {12017, "Operation Canceled"},
    {12020, "Not Proxy Request"},
    {12023, "No Direct Access"},
    {12026, "Request Pending"},
    {12027, "Incorrect Format"},
    {12028, "Item not found"},
    {12029, "Cannot connect"},
    {12030, "Connection Aborted"},
    {12031, "Connection Reset"},
    {12033, "Invalid Proxy Request"},
    {12034, "Need UI"},
    {12035, "Sec Cert Date Invalid"},
    {12038, "Sec Cert CN Invalid"},
    {12044, "Client Auth Cert Needed"},
    {12045, "Invalid CA Cert"},
    {12046, "Client Auth Not Setup"},
    {12150, "HTTP Header Not Found"},
    {12152, "Invalid HTTP Server Response"},
    {12153, "Invalid HTTP Header"},
    {12154, "Invalid Query Request"},
    {12156, "Redirect Failed"},
    {12159, "TCP/IP not installed"},
};

// OpenSSL's verify results that concern dates and names (libcurl here is built
// on OpenSSL; its headers are not needed for these few numbers). libcurl checks
// the host name first and, when that fails, leaves its mark "not verified" (1).
constexpr long kVerifyNotVerified = 1;
constexpr long kVerifyNotYetValid = 9;
constexpr long kVerifyExpired = 10;
constexpr long kVerifyHostMismatch = 62;
constexpr long kVerifyIpMismatch = 64;

// The reason a server certificate was refused.
std::uint32_t CertificateError(CURL* handle) {
    // Stays 0 when libcurl supplies no value; 0 matches no case below, so the answer is then
    // kErrInvalidCaCert.
    long verify = 0;
    curl_easy_getinfo(handle, CURLINFO_SSL_VERIFYRESULT, &verify);
    switch (verify) {
    case kVerifyNotVerified:
    case kVerifyHostMismatch:
    case kVerifyIpMismatch:
        return kErrCertNameInvalid;
    case kVerifyExpired:
    case kVerifyNotYetValid:
        return kErrCertDateInvalid;
    default:
        return kErrInvalidCaCert;
    }
}

// Tells a reset by the other side from other breaks by the errno libcurl recorded. Without one,
// osError keeps its 0, which is not ECONNRESET, and the break counts as aborted.
std::uint32_t ConnectionError(CURL* handle) {
    long osError = 0;
    curl_easy_getinfo(handle, CURLINFO_OS_ERRNO, &osError);
    return osError == ECONNRESET ? kErrConnectionReset : kErrConnectionAborted;
}

}  // namespace

// Compares entry by entry, so the table needs no order: 12002 gives "Timeout", while a number
// without an entry, such as 12003, gives "default" and never null. The texts are string literals;
// the caller must not free them.
const char* ErrorText(std::uint32_t platformError) {
    for (const ErrorEntry& entry : kErrorTexts) {
        if (entry.number == platformError)
            return entry.text;
    }
    return "default";
}

// Callers must rule out success first: CURLE_OK has no case here and would come back as
// kErrInternal, like any code not listed.
std::uint32_t InternetErrorOf(CURLcode code, CURL* handle) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return kErrTimeout;
    case CURLE_URL_MALFORMAT:
        return kErrInvalidUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return kErrNameNotResolved;
    case CURLE_COULDNT_CONNECT:
        return kErrCannotConnect;
    case CURLE_ABORTED_BY_CALLBACK:
        return kErrOperationCanceled;
    case CURLE_PEER_FAILED_VERIFICATION:
        return CertificateError(handle);
    case CURLE_SSL_CACERT_BADFILE:
        return kErrInvalidCaCert;
    case CURLE_SSL_CONNECT_ERROR:
        return kErrSecureChannel;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:  // an answer without a status line (HTTP/0.9)
        return kErrInvalidServerResponse;
    // The connection closed before the announced length had arrived, so no errno is needed to tell
    // what happened.
    case CURLE_PARTIAL_FILE:
        return kErrConnectionAborted;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return ConnectionError(handle);
    default:
        return kErrInternal;
    }
}

}  // namespace http
