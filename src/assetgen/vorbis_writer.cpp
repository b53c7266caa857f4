/*
 * Encodes interleaved float samples into a complete Ogg Vorbis stream held in memory. Samples go
 * in by chunks, the analysis cuts them into blocks, blocks become packets, and the Ogg stream
 * gathers packets into pages that are appended to the output. The three header packets must go in
 * before any audio.
 */
#include "assetgen/vorbis_writer.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace assetgen
{

namespace
{

constexpr int kSerial = 0x4F524256; // fixed, so every run writes the same stream
constexpr int kChunkFrames = 4096;

// The page only points into the stream's own buffers, so its two parts are copied out before the
// next call on the stream.
void appendPage(Bytes &out, const ogg_page &page)
{
    out.data.insert(out.data.end(), page.header, page.header + page.header_len);
    out.data.insert(out.data.end(), page.body, page.body + page.body_len);
}

} // namespace

Bytes encodeVorbis(const Sound &sound, float quality,
                   const std::vector<std::pair<std::string, std::string>> &comments)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    // On refusal only the info struct exists yet, so it alone is cleared before the throw.
    if (vorbis_encode_init_vbr(&vi, sound.channels, sound.rate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("the Vorbis encoder refuses this format");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    for (const auto &[tag, value] : comments)
        vorbis_comment_add_tag(&vc, tag.c_str(), value.c_str());

    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, kSerial);

    Bytes out;
    ogg_page page;
    ogg_packet header, headerComments, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComments, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComments);
    ogg_stream_packetin(&os, &headerCode);
    // The audio starts on a fresh page, as the format asks.
    while (ogg_stream_flush(&os, &page) != 0)
        appendPage(out, page);

    const size_t frames = sound.frames();
    size_t done = 0;
    bool eos = false, ended = false;
    while (!eos) {
        if (ended)
            break;
        // With 5000 frames the passes hand over 4096, then 904, then the end mark. An empty sound
        // goes straight to the end mark.
        if (done < frames) {
            const int n = int(std::min<size_t>(kChunkFrames, frames - done));
            float **buffer = vorbis_analysis_buffer(&vd, n);
            // The encoder wants one array per channel, so the interleaved samples are split up
            // here.
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < sound.channels; ++c)
                    buffer[c][i] = sound.samples[(done + size_t(i)) * size_t(sound.channels) + size_t(c)];
            vorbis_analysis_wrote(&vd, n);
            done += size_t(n);
        } else {
            // A count of zero tells the encoder that no more samples come, which lets it release
            // the last blocks and flag the final packet.
            vorbis_analysis_wrote(&vd, 0); // end of stream
            ended = true;
        }
        // One chunk may yield no block or several, so this drains what is ready before more
        // samples go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is passed here because the bitrate layer hands packets out below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                // Pages come out only once they are full enough or the stream ends, so most
                // packets just wait in the stream.
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
    }

    while (ogg_stream_flush(&os, &page) != 0)
        appendPage(out, page);

    // The info struct goes last because the analysis state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace assetgen
