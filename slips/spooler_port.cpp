// The spooler's ports on the printer ports of the settings.
#include "slips/spooler_port.h"

#include <poll.h>

#include <cerrno>

#include "slips/printer_port.h"
#include "tv/codepage.h"
#include "ui/shell_state.h"

namespace {

class TSettingsSpoolerPort : public TSpoolerPort {
public:
    explicit TSettingsSpoolerPort(std::unique_ptr<TPrinterPort> port) : port_(std::move(port)) {}

    TSpoolerPortState Send(const uint8_t* data, size_t count, size_t& accepted) override
    {
        int error = 0;
        accepted = port_->WriteSome(data, count, error);
        if (error == 0) return accepted < count ? TSpoolerPortState::Busy : TSpoolerPortState::Ready;
        if (error == EAGAIN || error == EWOULDBLOCK) return TSpoolerPortState::Busy;
        failure_ = Describe() + ": " + SystemErrorReason(error) + ".";
        // a printer driver says ENOSPC when the paper is out; a full disk under a file port is the same
        // kind of stop: the user must act before the job goes on
        return error == ENOSPC ? TSpoolerPortState::PaperOut : TSpoolerPortState::OffLine;
    }

    void WaitReady(int ms) override
    {
        pollfd p{port_->Descriptor(), POLLOUT, 0};
        if (p.fd >= 0) ::poll(&p, 1, ms);
    }

    TSpoolerPortState Finish() override
    {
        if (!port_->ProgramEnded()) return TSpoolerPortState::Busy;
        if (port_->Close()) return TSpoolerPortState::Ready;
        failure_ = port_->Error();
        return TSpoolerPortState::OffLine;
    }

    std::string Describe() const override { return port_->PortName() + " (" + port_->Target() + ")"; }
    std::string Failure() const override { return failure_; }

private:
    std::unique_ptr<TPrinterPort> port_;
    std::string failure_;
};

}  // namespace

TSpoolerPortOpener& SpoolerPortOpener()
{
    static TSpoolerPortOpener opener = [](int port, std::string& error) -> std::unique_ptr<TSpoolerPort> {
        const std::string& dataDir = Shell().ProgramDir;
        std::unique_ptr<TPrinterPort> p = TPrinterPort::OpenForSpooler(port, LoadPrinterPortSettings(dataDir), dataDir, error);
        if (!p) return nullptr;
        return std::make_unique<TSettingsSpoolerPort>(std::move(p));
    };
    return opener;
}
