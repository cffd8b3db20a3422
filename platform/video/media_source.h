#pragma once

#include <QString>

// What mpv is asked to load for an address or a downloaded playlist: the address
// and the options that hold for this file only.
struct MediaSource
{
    QString url;
    QString fileOptions; // mpv's per-file option list, e.g. "demuxer=lavf"
    QString error;       // not empty when the playlist cannot be played

    // A network address. HLS goes through FFmpeg's demuxer: mpv's own reading turns a
    // playlist whose key fails into a plain list of segments.
    static MediaSource forUrl(const QString &url);

    // A local playlist written by the download engine. FFmpeg's HLS reader refuses the
    // local names ("key_0", "init_0") unless told to allow every extension. It cannot
    // seek inside fMP4 playlists, so an unencrypted fMP4 playlist is handed to mpv as
    // an EDL list of its init section and segments (with their durations), which seeks.
    static MediaSource forLocalPlaylist(const QString &playlistPath);
};
