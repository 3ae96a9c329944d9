// The printer output of a slip print: the bytes a driver sends, exactly as it sends them, collected in
// a buffer and handed to the port or spool file the print command opened. The first failure is kept,
// names the target and stops the print; nothing sent after it counts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_sink.h"

class TPrinterText {
public:
    // Where the bytes go from now on; what an earlier sink still held is not handed on.
    void Attach(std::unique_ptr<TByteSink> sink);
    bool Attached() const { return sink_ != nullptr; }

    // The bytes as they stand.
    void Send(std::string_view bytes);
    void Send(std::initializer_list<uint8_t> bytes);
    void Byte(uint8_t b);
    // A number in plain decimal digits, without blanks or leading zeros ("-5", "0", "135").
    void Digits(int64_t n);
    // CR LF, and a form feed.
    void CrLf();
    void FormFeed();

    // Hands what is buffered to the sink; false once any write failed.
    bool Flush();
    // Whether a write failed (the I/O result is not 0), and what it was, naming the target.
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    // The bytes sent since Attach (the ones still buffered included).
    uint64_t BytesSent() const { return sent_; }

    // Ends the output: flushed and finished, kept or thrown away; the sink is let go. False when the
    // output failed at any point (Failure says why).
    bool Finish(bool keep);

private:
    void Fail(const std::string& reason);

    std::unique_ptr<TByteSink> sink_;
    std::vector<uint8_t> buffer_;
    std::string failure_;
    uint64_t sent_ = 0;
};

// The program's one printer output, which the print command points at a port or a spool file before
// it calls a driver.
TPrinterText& PrinterText();
