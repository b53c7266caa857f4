/*
 * Keeps a high-score table in an XML file that several running games may change. Reading goes from
 * readTable, which loads and checks the document, to read, which also moves a broken file aside
 * and so belongs under the lock. enter does its whole round under one lock: read the file afresh,
 * add the entry, write the result. read also sets keepOff_, which save obeys, so a save relies on
 * the read before it.
 */
#include "game/HighScoresFile.h"

#include "files/file_lock.h"
#include "files/replace_file.h"
#include "files/xml_document.h"

#include <tinyxml.h>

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
    limits.maxBytes = 64 * 1024;
    limits.maxElements = 1000;
    return limits;
}

// Takes digits alone, so a sign, a space or a fraction is refused, and leaves value untouched on
// failure. With least 1, "0" fails; "2147483648" passes the digit test but is above INT_MAX and
// fails too.
bool wholeNumber(const char *text, int least, int &value)
{
    if (!text || !*text)
        return false;
    for (const char *c = text; *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    // strtoll reports overflow through errno and does not clear it, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    const long long read = std::strtoll(text, nullptr, 10);
    if (errno != 0 || read > INT_MAX || read < least)
        return false;
    value = static_cast<int>(read);
    return true;
}

bool calendarDate(const char *text)
{
    // The length is tested before the fixed positions are read, so that they all lie inside the
    // text.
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
        // lstat sees a link itself, so even a link that points nowhere counts as a taken name.
        if (::lstat(aside.c_str(), &info) != 0)
            return errno == ENOENT; // errno tells why otherwise
    }
    // The last lstat succeeded and left no error, so one is set for the message read prints.
    errno = EEXIST;
    return false;
}

} // namespace

bool readHighScores(const TiXmlDocument &document, HighScores &table, std::string &why)
{
    table = HighScores();
    const TiXmlElement *root = document.RootElement();
    if (!root || std::strcmp(root->Value(), rootName) != 0) {
        why = "no <highscores> element";
        return false;
    }
    std::size_t count = 0;
    for (const TiXmlElement *e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        HighScore entry;
        const char *name = e->Attribute("name");
        entry.name = name ? name : "";
        const char *date = e->Attribute("date");
        // One bad entry refuses the whole table. count is still the number of good entries before
        // this one, so with two read the message names entry 3.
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
        // Written best first, so equal scores come back in their order.
        table.add(entry);
    }
    return true;
}

std::string formatHighScores(const HighScores &table)
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    auto *root = new TiXmlElement(rootName);
    document.LinkEndChild(root);
    for (const HighScore &e : table.entries()) {
        // Each element belongs to the document once linked into it and is freed with it, so
        // nothing here deletes them.
        auto *entry = new TiXmlElement(entryName);
        entry->SetAttribute("name", e.name.c_str());
        entry->SetAttribute("score", e.score);
        entry->SetAttribute("rocks", e.rocks);
        entry->SetAttribute("date", e.date.c_str());
        root->LinkEndChild(entry);
    }
    return xml_document_bytes(document);
}

HighScoresFile::HighScoresFile(std::string path) : path_(std::move(path)) {}

HighScores HighScoresFile::load()
{
    HighScores table;
    std::string why;
    if (readTable(table, why))
        return table;
    // Moving a broken file aside changes the folder's table too: under the
    // lock, and only if it is still broken then.
    const FileLock lock(lockPath(), lockWaitMs);
    return read();
}

int HighScoresFile::enter(const HighScore &entry, HighScores &table)
{
    const FileLock lock(lockPath(), lockWaitMs);
    if (lock.busy())
        std::fprintf(stderr, "orbivane: %s: %s, the table is written without it\n", path_.c_str(),
                     lock.why().c_str());
    HighScores merged = read();
    const int place = merged.add(entry);
    if (place >= 0)
        save(merged);
    // The caller gets the merged table even when the entry found no place, so it sees the other
    // games' entries too.
    table = merged;
    return place;
}

bool HighScoresFile::readTable(HighScores &table, std::string &why) const
{
    table = HighScores();
    struct stat info {
    };
    // No file is a fresh start, not a broken table; any other lstat error falls through to the
    // load, which decides.
    if (::lstat(path_.c_str(), &info) != 0 && errno == ENOENT)
        return true;
    TiXmlDocument document;
    if (load_xml_document(path_.c_str(), document, why, tableLimits()) &&
        readHighScores(document, table, why))
        return true;
    // The entries before a bad one may already be in table; they are dropped so that read hands
    // back an empty one.
    table = HighScores();
    return false;
}

HighScores HighScoresFile::read()
{
    HighScores table;
    std::string why;
    // Judged anew by each read, so writing is allowed again once the file reads well or could be
    // moved.
    keepOff_ = false;
    if (readTable(table, why))
        return table;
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
    return table;
}

bool HighScoresFile::save(const HighScores &table)
{
    if (keepOff_) {
        std::fprintf(stderr, "orbivane: %s: not written, it holds a table that could not be moved aside\n",
                     path_.c_str());
        return false;
    }
    std::string why;
    if (replace_file(path_, formatHighScores(table), why))
        return true;
    std::fprintf(stderr, "orbivane: %s: %s (the old table is kept)\n", path_.c_str(), why.c_str());
    return false;
}
