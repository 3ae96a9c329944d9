// The printer output of the slip printing.
#include "slips/printer_text.h"

#include "tv/codepage.h"

namespace {

// Enough for several slips of any driver: the port is written once a buffer is full, not once a byte.
constexpr size_t FlushSize = 64 * 1024;

}  // namespace

TPrinterText& PrinterText()
{
    static TPrinterText text;
    return text;
}

void TPrinterText::Attach(std::unique_ptr<TByteSink> sink)
{
    // Replacing the sink destroys the earlier one without calling its Finish.
    sink_ = std::move(sink);
    buffer_.clear();
    // A failure kept from an earlier sink would make each Flush drop the new output.
    failure_.clear();
    sent_ = 0;
}

void TPrinterText::Fail(const std::string& reason)
{
    // Flush and Finish may both fail in one print; the reason noted first stays.
    if (failure_.empty()) failure_ = reason;
}

void TPrinterText::Send(std::string_view bytes)
{
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    sent_ += bytes.size();
    // The whole buffer goes out in one write, so a single long Send may hand over more than
    // FlushSize bytes.
    if (buffer_.size() >= FlushSize) Flush();
}

void TPrinterText::Send(std::initializer_list<uint8_t> bytes)
{
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    sent_ += bytes.size();
    if (buffer_.size() >= FlushSize) Flush();
}

void TPrinterText::Byte(uint8_t b)
{
    buffer_.push_back(b);
    ++sent_;
    if (buffer_.size() >= FlushSize) Flush();
}

void TPrinterText::Digits(int64_t n)
{
    Send(std::to_string(n));
}

void TPrinterText::CrLf()
{
    Send({0x0D, 0x0A});
}

void TPrinterText::FormFeed()
{
    Byte(0x0C);
}

bool TPrinterText::Flush()
{
    // Emptying the buffer here keeps it from growing while a driver goes on sending after a
    // failure.
    if (Failed()) {
        buffer_.clear();
        return false;
    }
    // With nothing buffered a missing sink is no failure.
    if (buffer_.empty()) return true;
    if (!sink_) {
        Fail("La stampante non è stata aperta."_cp);
    } else if (!sink_->Write(buffer_.data(), buffer_.size())) {
        const std::string why = sink_->Failure();
        Fail(why.empty() ? "Errore scrivendo sulla stampante."_cp : why);
    }
    buffer_.clear();
    return !Failed();
}

bool TPrinterText::Finish(bool keep)
{
    Flush();
    if (sink_) {
        // The sink is finished even after a failure, but then with keep false.
        const bool finished = sink_->Finish(keep && !Failed());
        if (!finished && keep && !Failed()) {
            const std::string why = sink_->Failure();
            Fail(why.empty() ? "Errore scrivendo sulla stampante."_cp : why);
        }
        sink_.reset();
    }
    return !Failed();
}
