// Included last by a source that calls libzip (after "platform/assets/ZipLibrary.h"): each
// libzip function named below is called through the table loaded at run time. No include
// guard: a source includes it once, at its end of includes.

#define zip_close platform::ZipLibrary::Table().zip_close
#define zip_discard platform::ZipLibrary::Table().zip_discard
#define zip_error_fini platform::ZipLibrary::Table().zip_error_fini
#define zip_error_init platform::ZipLibrary::Table().zip_error_init
#define zip_error_init_with_code platform::ZipLibrary::Table().zip_error_init_with_code
#define zip_error_strerror platform::ZipLibrary::Table().zip_error_strerror
#define zip_fclose platform::ZipLibrary::Table().zip_fclose
#define zip_file_add platform::ZipLibrary::Table().zip_file_add
#define zip_file_set_external_attributes \
    platform::ZipLibrary::Table().zip_file_set_external_attributes
#define zip_file_set_mtime platform::ZipLibrary::Table().zip_file_set_mtime
#define zip_file_strerror platform::ZipLibrary::Table().zip_file_strerror
#define zip_fopen_index platform::ZipLibrary::Table().zip_fopen_index
#define zip_fread platform::ZipLibrary::Table().zip_fread
#define zip_fseek platform::ZipLibrary::Table().zip_fseek
#define zip_get_num_entries platform::ZipLibrary::Table().zip_get_num_entries
#define zip_open platform::ZipLibrary::Table().zip_open
#define zip_open_from_source platform::ZipLibrary::Table().zip_open_from_source
#define zip_set_file_compression platform::ZipLibrary::Table().zip_set_file_compression
#define zip_source_buffer platform::ZipLibrary::Table().zip_source_buffer
#define zip_source_buffer_create platform::ZipLibrary::Table().zip_source_buffer_create
#define zip_source_file platform::ZipLibrary::Table().zip_source_file
#define zip_source_free platform::ZipLibrary::Table().zip_source_free
#define zip_stat_index platform::ZipLibrary::Table().zip_stat_index
#define zip_stat_init platform::ZipLibrary::Table().zip_stat_init
#define zip_strerror platform::ZipLibrary::Table().zip_strerror
