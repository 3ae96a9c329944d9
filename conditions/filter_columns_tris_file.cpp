// The files of the Tris filter columns.
#include "conditions/filter_columns_tris_file.h"

#include <algorithm>

#include "conditions/filter_column_node_tris.h"
#include "conditions/filter_list_files.h"
#include "conditions/filter_node_list.h"
#include "conditions/short_string.h"
#include "core/column_file.h"
#include "core/forecast_tris.h"

namespace {

using FilterNodeTris::ChainAt;
using FilterNodeTris::LinkAt;
using FilterNodeTris::ValueAt;

// Converts Tris filter columns between list nodes and the bytes of two file forms, plain node
// records and ticket records followed by a trailer. Saving checks the block and then appends one
// record per column to a byte vector; loading works out how many whole records there are and
// writes them into consecutive positions, appending nodes as needed. Neither touches the disk: the
// caller reads and writes the bytes and shows the message.
const char* const BlockMessage = "Intervallo del blocco di colonne sbagliato !";
const char* const StartMessage = "Colonna di inizio caricamento non valida !";
const char* const MemoryMessage = "Memoria insufficiente per caricare tutte le Colonne Filtro !";

}  // namespace

TTrisTicketRecord FilterColumnTicketTris(std::span<const uint8_t> node)
{
    TTrisTicketRecord ticket;
    for (int h = 1; h <= 30; ++h) {
        // The cells lie 4 bytes apart with texts of up to 3 characters, so horse 30 is at byte
        // 116. Bit p of the mask stands for placing p + 1: a sign "A" sets bits 0 and 1 and puts
        // the horse in the first two placings.
        const uint8_t places = HorseSignPlaces(ShortTextAt(node, size_t(h - 1) * 4, 3), false);
        for (size_t p = 0; p < 3; ++p)
            if (places & (1u << p))
                AddHorseToPlacing(ticket.Placings[p], h);
    }
    return ticket;
}

void FilterColumnFromTicketTris(const TTrisTicketRecord& ticket, std::span<uint8_t> node)
{
    std::fill(node.begin(), node.end(), uint8_t(0));
    for (int h = 1; h <= 30; ++h) {
        // A horse in the first and third placings gets "13", one in none gets an empty text. A
        // sign "N" that went out through a ticket therefore comes back as "123".
        std::string sign;
        for (int p = 0; p < 3; ++p)
            if (HorseInPlacing(ticket.Placings[size_t(p)], h))
                sign += char('1' + p);
        SetShortTextAt(node, size_t(h - 1) * 4, 3, sign);
    }
    SetShortTextAt(node, LinkAt, 3, "0");
    SetShortTextAt(node, ValueAt, 3, "1");
}

bool SaveFilterColumnsTris(const TFilterNodeList& list, int first, int last, bool ticketFile,
                           std::vector<uint8_t>& bytes, std::string& message)
{
    first = std::max(first, 1);
    if (first > last || last > list.Count()) {
        message = BlockMessage;
        return false;
    }
    // Cleared after the check, so a refused block leaves the caller's bytes as they were.
    bytes.clear();
    for (int k = first; k <= last; ++k) {
        std::span<const uint8_t> node = list.Node(k);
        if (ticketFile) {
            uint8_t record[TrisTicketRecordSize];
            WriteTrisTicketRecord(FilterColumnTicketTris(node), record);
            bytes.insert(bytes.end(), record, record + TrisTicketRecordSize);
        } else {
            const size_t at = bytes.size();
            bytes.insert(bytes.end(), node.begin(), node.begin() + FilterNodeTris::Bytes);
            // The record just added is the last one, so filling from its chain offset to the end
            // of the vector touches its chain words alone.
            std::fill(bytes.begin() + long(at + ChainAt), bytes.end(), uint8_t(0));
        }
    }
    if (ticketFile) {
        uint8_t trailer[ColumnFileTrailerSize];
        // The trailer holds the number of columns: a block 3..7 gives 5.
        EncodeTrailer({uint32_t(last - first + 1), FilterColumnExportFlagsTris}, trailer);
        bytes.insert(bytes.end(), trailer, trailer + ColumnFileTrailerSize);
    }
    return true;
}

bool LoadFilterColumnsTris(TFilterNodeList& list, int start, std::span<const uint8_t> bytes, bool ticketFile,
                           TableMemory& memory, std::string& message, int* lastLoaded)
{
    // With 5 columns the start may be 5, which overwrites the last, or 6, which appends.
    if (start != list.Count() && start != list.Count() + 1) {
        message = StartMessage;
        return false;
    }
    size_t data = bytes.size();
    // The sizes are unsigned, so a file shorter than the trailer must become 0 here and not wrap
    // round to a huge length.
    if (ticketFile)
        data = data >= ColumnFileTrailerSize ? data - ColumnFileTrailerSize : 0;
    const size_t recordBytes = ticketFile ? TrisTicketRecordSize : FilterNodeTris::Bytes;
    // The division drops an incomplete tail: 400 bytes of 176-byte node records give 2 records,
    // and 48 bytes are ignored.
    const size_t records = data / recordBytes;
    // a file without one whole record is no file of filter columns: nothing changes
    if (records == 0) {
        message = FilterListLoadErrorMessage;
        return false;
    }
    int position = start;
    for (size_t r = 0; r < records; ++r, ++position) {
        if (position > list.Count() && !list.Append(memory)) {
            message = MemoryMessage;
            return false;
        }
        std::span<uint8_t> node = list.Node(position);
        const uint8_t* record = bytes.data() + r * recordBytes;
        if (ticketFile) {
            FilterColumnFromTicketTris(ReadTrisTicketRecord(std::span<const uint8_t, TrisTicketRecordSize>(
                                           record, TrisTicketRecordSize)),
                                       node);
        } else {
            std::copy_n(record, ChainAt, node.begin());
            std::fill(node.begin() + long(ChainAt), node.end(), uint8_t(0));
        }
        // Updated after each record, so when memory runs out it still names the last column
        // filled. A load refused before the loop leaves it unset.
        if (lastLoaded)
            *lastLoaded = position;
    }
    return true;
}
