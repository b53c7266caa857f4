#include "scores/HighScoresFile.h"

#include "files/file_lock.h"
#include "files/replace_file.h"
#include "files/xml_document.h"
#include "scores/table_replays.h"

#include <tinyxml.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace
{

const char *const rootName = "highscores";
const char *const entryName = "entry";
// Ten short lines; anything much larger was not written by the game.
XmlLimits tableLimits()
{
    XmlLimits limits;
    limits.maxBytes = std::size_t{64} * 1024;
    limits.maxElements = 1000;
    return limits;
}

bool wholeNumber(const char *text, int least, int &value)
{
    if (!text || !*text)
        return false;
    for (const char *c = text; *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    errno = 0;
    const long long read = std::strtoll(text, nullptr, 10);
    if (errno != 0 || read > INT_MAX || read < least)
        return false;
    value = static_cast<int>(read);
    return true;
}

bool calendarDate(const char *text)
{
    if (!text || std::strlen(text) != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    const int day = (text[8] - '0') * 10 + (text[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string errorText()
{
    return std::strerror(errno);
}

// Long enough for a game still writing its table (a few milliseconds); a
// program that keeps the lock longer is not waited for.
const int lockWaitMs = 5000;

// Never one that exists: an earlier broken table kept aside stays as it is.
bool freeAsideName(const std::string &path, std::string &aside)
{
    for (int n = 0; n < 1000; ++n) {
        aside = path + ".bad" + (n == 0 ? std::string() : "." + std::to_string(n));
        struct stat info {
        };
        if (::lstat(aside.c_str(), &info) != 0)
            return errno == ENOENT; // errno tells why otherwise
    }
    errno = EEXIST;
    return false;
}

} // namespace

namespace
{

const char *const tableName = "table";

// The mode whose <table> carries this name; false for none but the first
// mode's, which has no <table> of its own.
bool tableMode(const std::vector<std::string> &names, const char *name, std::size_t &mode)
{
    for (std::size_t m = 1; m < names.size(); ++m)
        if (name && names[m] == name) {
            mode = m;
            return true;
        }
    return false;
}

// A table's name as the table's error lines tell it: "Storm".
std::string caption(const std::string &name)
{
    std::string told = name;
    if (!told.empty())
        told[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(told[0])));
    return told;
}

// The entries below parent, best first, into table; at the top, the other
// modes' tables among them are left to the caller.
bool readEntries(const TiXmlElement *parent, bool top, HighScores &table, std::string &why)
{
    std::size_t count = 0;
    for (const TiXmlElement *e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (top && std::strcmp(e->Value(), tableName) == 0)
            continue;
        HighScore entry;
        const char *name = e->Attribute("name");
        entry.name = name ? name : "";
        const char *date = e->Attribute("date");
        if (std::strcmp(e->Value(), entryName) != 0 || !HighScores::validName(entry.name) ||
            !wholeNumber(e->Attribute("score"), 1, entry.score) ||
            !wholeNumber(e->Attribute("rocks"), 0, entry.rocks) || !calendarDate(date)) {
            why = "entry " + std::to_string(count + 1) + " is not a name, a score, rocks and a date";
            return false;
        }
        if (++count > HighScores::capacity) {
            why = "more than ten entries";
            return false;
        }
        entry.date = date;
        // A name that is not a plain file of the replays' folder is no
        // replay of ours: the score stays, without it.
        if (const char *replay = e->Attribute("replay"))
            if (validReplayName(replay))
                entry.replay = replay;
        // Written best first, so equal scores come back in their order.
        table.add(entry);
    }
    return true;
}

void writeEntries(TiXmlElement *parent, const HighScores &table)
{
    for (const HighScore &e : table.entries()) {
        auto *entry = new TiXmlElement(entryName);
        entry->SetAttribute("name", e.name.c_str());
        entry->SetAttribute("score", e.score);
        entry->SetAttribute("rocks", e.rocks);
        entry->SetAttribute("date", e.date.c_str());
        if (!e.replay.empty())
            entry->SetAttribute("replay", e.replay.c_str());
        parent->LinkEndChild(entry);
    }
}

} // namespace

bool readHighScores(const TiXmlDocument &document, const std::vector<std::string> &names,
                    HighScoreTables &tables, std::string &why)
{
    tables = HighScoreTables(names.size());
    if (names.empty()) {
        why = "no tables to read";
        return false;
    }
    const TiXmlElement *root = document.RootElement();
    if (!root || std::strcmp(root->Value(), rootName) != 0) {
        why = "no <highscores> element";
        return false;
    }
    if (!readEntries(root, true, tables.byMode[0], why))
        return false;
    std::vector<bool> read(names.size());
    for (const TiXmlElement *e = root->FirstChildElement(tableName); e;
         e = e->NextSiblingElement(tableName)) {
        std::size_t mode = 0;
        if (!tableMode(names, e->Attribute("mode"), mode) || read[mode]) {
            why = "a table of no mode, or a second one of a mode";
            return false;
        }
        read[mode] = true;
        if (!readEntries(e, false, tables.byMode[mode], why)) {
            why = caption(names[mode]) + "'s table: " + why;
            return false;
        }
    }
    return true;
}

std::string formatHighScores(const std::vector<std::string> &names, const HighScoreTables &tables)
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    auto *root = new TiXmlElement(rootName);
    document.LinkEndChild(root);
    if (!tables.byMode.empty())
        writeEntries(root, tables.byMode[0]);
    // With the other modes' tables empty the file holds the first one's
    // entries alone, and no empty <table>.
    for (std::size_t mode = 1; mode < names.size() && mode < tables.byMode.size(); ++mode) {
        if (tables.byMode[mode].empty())
            continue;
        auto *table = new TiXmlElement(tableName);
        table->SetAttribute("mode", names[mode].c_str());
        writeEntries(table, tables.byMode[mode]);
        root->LinkEndChild(table);
    }
    return xml_document_bytes(document);
}

HighScoresFile::HighScoresFile(std::vector<std::string> names, std::string path)
    : names_(std::move(names)), lastRead_(names_.size()), path_(std::move(path))
{
}

HighScoreTables HighScoresFile::loadAll()
{
    std::string why;
    if (!readTables(lastRead_, why)) {
        // Moving a broken file aside changes the folder's tables too: under
        // the lock, and only if it is still broken then.
        const FileLock lock(lockPath(), lockWaitMs);
        tellLock(lock);
        lastRead_ = read();
    }
    repairDue_ = false;
    return lastRead_;
}

int HighScoresFile::enter(const HighScore &entry, std::size_t mode, HighScoreTables &tables,
                          const std::string &replay)
{
    const FileLock lock(lockPath(), lockWaitMs);
    tellLock(lock);
    waiting_ = false;
    return enterHeld(entry, mode, tables, replay);
}

int HighScoresFile::enterHeld(const HighScore &entry, std::size_t mode, HighScoreTables &tables,
                              const std::string &replay)
{
    lastRead_ = read();
    repairDue_ = false;
    if (mode >= names_.size()) {
        tables = lastRead_;
        return -1;
    }
    const HighScoreTables before = lastRead_;
    HighScore added = entry;
    added.replay.clear();
    std::string replayLost;
    if (!replay.empty() && !keepOff_ && lastRead_.of(mode).placeFor(entry.score) >= 0)
        added.replay = writeReplay(path_, added, names_[mode], replay, replayLost);
    const int place = lastRead_.of(mode).add(added);
    // Not on disk, so in no table: the next start would not find it, nor
    // would anything keep its replay.
    if (place >= 0 && !saveAll(lastRead_, ", without the entry for " + std::to_string(entry.score))) {
        if (!added.replay.empty())
            removeReplay(path_, added.replay);
        lastRead_ = before;
        tables = lastRead_;
        return -1;
    }
    if (place >= 0)
        removeReplaysLeft(path_, replayNames(before), replayNames(lastRead_));
    if (place >= 0 && !replayLost.empty())
        std::fprintf(stderr, "%s\n", replayLost.c_str());
    tables = lastRead_;
    return place;
}

HighScoreTables HighScoresFile::current()
{
    HighScoreTables tables(names_.size());
    std::string why;
    if (readTables(tables, why))
        lastRead_ = tables;
    else
        repairDue_ = true;
    return tables;
}

std::unique_ptr<FileLock> HighScoresFile::tryLock(unsigned now)
{
    if (!waiting_) {
        waiting_ = true;
        waitingSince_ = now;
    }
    auto lock = std::make_unique<FileLock>(lockPath(), 0);
    if (lock->busy() && now - waitingSince_ < static_cast<unsigned>(lockWaitMs))
        return nullptr;
    waiting_ = false;
    tellLock(*lock);
    return lock;
}

bool HighScoresFile::tryRepair(unsigned now, HighScoreTables &tables)
{
    if (!repairDue_)
        return true;
    const std::unique_ptr<FileLock> lock = tryLock(now);
    if (!lock)
        return false;
    lastRead_ = read();
    repairDue_ = false;
    tables = lastRead_;
    return true;
}

bool HighScoresFile::tryEnter(unsigned now, const HighScore &entry, std::size_t mode, HighScoreTables &tables,
                              int &place, const std::string &replay)
{
    const std::unique_ptr<FileLock> lock = tryLock(now);
    if (!lock)
        return false;
    place = enterHeld(entry, mode, tables, replay);
    return true;
}

void HighScoresFile::tellLock(const FileLock &lock)
{
    if (lock.held())
        return;
    // A busy lock is a moment's state, told whenever it was waited for; a
    // lock that cannot be used stays so, and is told once.
    if (!lock.busy()) {
        if (lock.why() == lockTold_)
            return;
        lockTold_ = lock.why();
    }
    std::fprintf(stderr, "orbivane: %s: %s, the table is written without it\n", path_.c_str(),
                 lock.why().c_str());
}

bool HighScoresFile::readTables(HighScoreTables &tables, std::string &why) const
{
    tables = HighScoreTables(names_.size());
    struct stat info {
    };
    if (::lstat(path_.c_str(), &info) != 0 && errno == ENOENT)
        return true;
    TiXmlDocument document;
    if (load_xml_document(path_.c_str(), document, why, tableLimits()) &&
        readHighScores(document, names_, tables, why))
        return true;
    tables = HighScoreTables(names_.size());
    return false;
}

HighScoreTables HighScoresFile::read()
{
    HighScoreTables tables(names_.size());
    std::string why;
    keepOff_ = false;
    if (readTables(tables, why))
        return tables;
    std::string aside;
    if (freeAsideName(path_, aside) && std::rename(path_.c_str(), aside.c_str()) == 0) {
        std::fprintf(stderr, "orbivane: %s: %s: kept as %s, a new table starts\n", path_.c_str(), why.c_str(),
                     aside.c_str());
    } else {
        keepOff_ = true;
        std::fprintf(stderr,
                     "orbivane: %s: %s, and it cannot be moved aside (%s): this run keeps no scores\n",
                     path_.c_str(), why.c_str(), errorText().c_str());
    }
    return tables;
}

bool HighScoresFile::saveAll(const HighScoreTables &tables, const std::string &lost)
{
    if (keepOff_) {
        std::fprintf(stderr, "orbivane: %s: not written, it holds a table that could not be moved aside%s\n",
                     path_.c_str(), lost.c_str());
        return false;
    }
    std::string why;
    if (replace_file(path_, formatHighScores(names_, tables), why))
        return true;
    std::fprintf(stderr, "orbivane: %s: %s (the old table is kept%s)\n", path_.c_str(), why.c_str(),
                 lost.c_str());
    return false;
}
