#pragma once

#include <cstdint>

// One archive of the content server's list "download_file_list.json".
struct DownloadListInfo {
    int32_t version = 0;
    uint32_t crc = 0;
    int32_t size = 0;
};
