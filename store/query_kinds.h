#pragma once
// How a saved search combines its words, and what it retrieves of each item
// (also the results dialog's three views).

namespace store {

enum QueryType { kAllWords = 1, kAnyWord = 2, kExactPhrase = 4 };
enum Resolution { kLinks = 1, kPreview = 2, kFull = 3 };

}  // namespace store
