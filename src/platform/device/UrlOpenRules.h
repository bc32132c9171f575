#pragma once

#include <string_view>

namespace Platform::Device {

// What may go to the system's browser or mail app: https pages, and
// "mailto:" with one plain address (support contacts). Anything else a
// server or a player could send (a local file, a custom scheme handler, a
// clear-text page, a mail link carrying headers or an attachment) is refused.
class UrlOpenRules {
public:
    // An https link or a well-formed "mailto:" link.
    static bool MayOpen(std::string_view url);
    // An absolute https link (for places that must open a web page).
    static bool IsHttps(std::string_view url);
    // "mailto:" followed by exactly one address: a local part of letters,
    // digits and "._+-" (no leading, trailing or doubled dot), "@", and a
    // domain of two or more labels of letters, digits and inner hyphens
    // ending in a letters-only label. No query ("?subject=", "?attach="),
    // no escapes, no second address.
    static bool IsMailLink(std::string_view url);
};

}  // namespace Platform::Device
