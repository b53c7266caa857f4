#include "game/HighScoresFile.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const char *const rootName = "highscores";
const char *const entryName = "entry";
// Ten short lines; anything much larger was not written by the game.
const off_t largestFile = 64 * 1024;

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

enum class Reading { missing, read, unreadable };

// The file's bytes. A FIFO or device in its place must not hang the game,
// hence the non-blocking open and the regular-file test.
Reading readWhole(const std::string &path, std::string &text, std::string &why)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return Reading::missing;
        why = errorText();
        return Reading::unreadable;
    }
    struct stat info {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > largestFile) {
        why = S_ISDIR(info.st_mode)    ? "a directory"
              : !S_ISREG(info.st_mode) ? "not a regular file"
                                       : "too large";
        ::close(fd);
        return Reading::unreadable;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            why = errorText();
            ::close(fd);
            return Reading::unreadable;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > static_cast<std::size_t>(largestFile)) {
            why = "too large";
            ::close(fd);
            return Reading::unreadable;
        }
    }
    ::close(fd);
    return Reading::read;
}

} // namespace

bool parseHighScores(const std::string &text, HighScores &table, std::string &why)
{
    table = HighScores();
    if (text.empty()) {
        why = "empty";
        return false;
    }
    if (text.find('\0') != std::string::npos) {
        why = "not XML";
        return false;
    }
    TiXmlDocument document;
    document.Parse(text.c_str());
    if (document.Error()) {
        why = std::string("not XML: ") + document.ErrorDesc();
        return false;
    }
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
        auto *entry = new TiXmlElement(entryName);
        entry->SetAttribute("name", e.name.c_str());
        entry->SetAttribute("score", e.score);
        entry->SetAttribute("rocks", e.rocks);
        entry->SetAttribute("date", e.date.c_str());
        root->LinkEndChild(entry);
    }
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    document.Accept(&printer);
    return printer.Str();
}

HighScoresFile::HighScoresFile(std::string path) : path_(std::move(path)) {}

HighScores HighScoresFile::load()
{
    HighScores table;
    std::string text, why;
    switch (readWhole(path_, text, why)) {
    case Reading::missing:
        return table;
    case Reading::read:
        if (parseHighScores(text, table, why))
            return table;
        break;
    case Reading::unreadable:
        break;
    }
    table = HighScores();
    const std::string aside = path_ + ".bad";
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        std::fprintf(stderr, "orbivane: %s cannot be read (%s): kept as %s, a new table starts\n",
                     path_.c_str(), why.c_str(), aside.c_str());
    } else {
        keepOff_ = true;
        std::fprintf(
            stderr,
            "orbivane: %s cannot be read (%s) nor moved aside (%s): scores of this run are not kept\n",
            path_.c_str(), why.c_str(), errorText().c_str());
    }
    return table;
}

bool HighScoresFile::save(const HighScores &table)
{
    if (keepOff_) {
        std::fprintf(stderr, "orbivane: %s not written: it holds a table that could not be moved aside\n",
                     path_.c_str());
        return false;
    }
    const std::string text = formatHighScores(table);
    const std::string temporary = path_ + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        written = put > 0;
        if (written)
            done += static_cast<std::size_t>(put);
    }
    if (fd >= 0) {
        written = ::fsync(fd) == 0 && written;
        written = ::close(fd) == 0 && written;
    }
    if (written && std::rename(temporary.c_str(), path_.c_str()) == 0)
        return true;
    const std::string why = errorText();
    if (fd >= 0)
        ::unlink(temporary.c_str());
    std::fprintf(stderr, "orbivane: %s not written (%s): the old table is kept\n", path_.c_str(),
                 why.c_str());
    return false;
}
