#pragma once
// What an item's source says of the work beside its copy, a table of the
// project's own beside Query and Music: the licence that makes the music
// usable, who made it, where it lives, and the credit line its use needs.
// The query worker writes it as it stores the item; the get worker and the
// desktop read it.

#include <optional>
#include <string>
#include <vector>

namespace store {

struct ItemDetails {
    int queryId = 0;
    int id = 0;                  // the item's Music Id
    std::string licence;         // the source's short code: "by", "by-sa", "by-nc-sa", "cc0", "pdm"; empty when none
    std::string licenceVersion;  // "4.0"; empty when none
    std::string licenceUrl;      // the licence's deed
    std::string creator;         // as the source names the maker
    std::string creatorUrl;      // the maker's page
    std::string title;           // the work's own title, without the creator
    std::string landingUrl;      // the work's own page at its source
    std::string album;           // the album or set the work belongs to; empty when none
    int durationSeconds = 0;     // 0 when not given
    std::string credit;          // the line a user of the work gives as credit
};

// A licence's name as people write it: "CC BY-SA 4.0", "CC0 1.0", "Public
// Domain Mark 1.0"; empty when the item states none. Codes and versions are
// the source's own, in any case.
std::string LicenceName(const std::string& licence, const std::string& version);
// True for the marks that put a work in the public domain (CC0, the Public Domain Mark).
bool IsPublicDomain(const std::string& licence);

// Made by the store's start-up (PrepareStore); 1 when the table is there.
int CreateItemDetailsTable();
// A deleted search takes its items' details along. 1 when done.
int DeleteItemDetailsOfQuery(int queryId);

// Keeps the item's details, replacing any it had. 1 when written.
int SaveItemDetails(const ItemDetails& details);
// The item's details; nullopt when it has none (or they cannot be read now).
std::optional<ItemDetails> FindItemDetails(int queryId, int id);
// The details of every item of a search that has some, by Id; nullopt when
// they cannot be read now.
std::optional<std::vector<ItemDetails>> ListItemDetailsOfQuery(int queryId);

}  // namespace store
