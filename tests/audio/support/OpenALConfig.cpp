/*
 * Writes an OpenAL Soft configuration file for the chosen kind of output and points the process at
 * it through the environment. The public functions differ only in the text they hand to
 * writeConfig, which does both steps.
 */
#include "OpenALConfig.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace
{

void writeConfig(const std::string &configFile, const std::string &text)
{
    // A failed open sets the stream's fail state, so the check after the write covers it too.
    std::ofstream out(configFile);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + configFile);
    // Closing flushes the text, so the file is filled before ALSOFT_CONF names it.
    out.close();
    // The environment's driver list would override the file's.
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_CONF", configFile.c_str(), 1);
}

} // namespace

void useWaveFileOutput(const std::string &configFile, const std::string &waveFile)
{
    writeConfig(configFile, "[general]\n"
                            "drivers=wave\n"
                            "channels=mono\n"
                            "sample-type=float32\n"
                            "frequency=" +
                                std::to_string(kWaveRate) +
                                "\n"
                                "output-limiter=false\n"
                                "dither=false\n"
                                "hrtf=false\n"
                                "volume-adjust=0\n"
                                "[wave]\n"
                                "file=" +
                                waveFile + "\n");
}

void useNullOutput(const std::string &configFile)
{
    writeConfig(configFile, "[general]\n"
                            "drivers=null\n");
}

void useNoOutput(const std::string &configFile, NoDevice how)
{
    // Neither driver list ends in a comma, so OpenAL Soft tries no other driver after the named
    // one.
    if (how == NoDevice::UnknownDriver)
        writeConfig(configFile, "[general]\n"
                                "drivers=orbivane-no-such-driver\n");
    else
        writeConfig(configFile, "[general]\n"
                                "drivers=wave\n"
                                "[wave]\n"
                                "file=\n");
}
