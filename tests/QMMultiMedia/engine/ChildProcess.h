#pragma once

#include <QProcess>

// A program a test starts beside the sound server (a player, a profiler): asked to end when the test
// ends, however that ends, and ended by its own id when this object goes, asked first and killed
// after a bounded wait.
class ChildProcess : public QProcess
{
public:
    ~ChildProcess() override;
    // Asks the program to end and waits until it has, killing it if it takes too long.
    void end();

protected:
    void setupChildProcess() override;
};
