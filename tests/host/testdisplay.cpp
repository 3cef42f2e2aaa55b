// The X server the tests draw on and send real input to.
#include "testdisplay.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace TestHost {
namespace {

struct PrivateServer
{
	pid_t pid {0};
	std::string display;
};
PrivateServer server;

void stopServer ()
{
	if (server.pid <= 0)
		return;
	kill (server.pid, SIGTERM);
	// Xvfb removes its socket and lock file on the way out; give it a moment to.
	for (int i = 0; i < 200; ++i)
	{
		if (waitpid (server.pid, nullptr, WNOHANG) != 0)
		{
			server.pid = 0;
			return;
		}
		std::this_thread::sleep_for (std::chrono::milliseconds (10));
	}
	kill (server.pid, SIGKILL);
	waitpid (server.pid, nullptr, 0);
	server.pid = 0;
}

std::string startServer ()
{
	// Xvfb picks a free display number itself and writes it here once it accepts clients.
	int ready[2];
	if (pipe2 (ready, O_CLOEXEC) != 0)
		return std::string ("pipe: ") + std::strerror (errno);
	const std::string fd = std::to_string (ready[1]);
	const char* argv[] = {"Xvfb", "-displayfd", fd.c_str (), "-screen", "0", "1280x1024x24",
	                      "-nolisten", "tcp", nullptr};
	const pid_t parent = getpid ();
	const pid_t pid = fork ();
	if (pid < 0)
	{
		close (ready[0]);
		close (ready[1]);
		return std::string ("fork: ") + std::strerror (errno);
	}
	if (pid == 0)
	{
		// The server must not outlive a test that crashes or is killed by its timeout.
		prctl (PR_SET_PDEATHSIG, SIGTERM);
		if (getppid () != parent)
			_exit (1);
		fcntl (ready[1], F_SETFD, 0);
		int null = open ("/dev/null", O_RDWR);
		dup2 (null, STDIN_FILENO);
		dup2 (null, STDOUT_FILENO);
		dup2 (null, STDERR_FILENO);
		execvp (argv[0], const_cast<char* const*> (argv));
		_exit (127);
	}
	close (ready[1]);

	std::string number;
	bool complete = false;
	const auto deadline = std::chrono::steady_clock::now () + std::chrono::seconds (20);
	while (!complete && std::chrono::steady_clock::now () < deadline)
	{
		pollfd p {ready[0], POLLIN, 0};
		if (poll (&p, 1, 100) <= 0)
			continue;
		char c;
		if (read (ready[0], &c, 1) != 1)
			break; // the server went away
		if (c == '\n')
			complete = true;
		else
			number += c;
	}
	close (ready[0]);

	if (!complete || number.empty ())
	{
		kill (pid, SIGTERM);
		int status = 0;
		waitpid (pid, &status, 0);
		if (WIFEXITED (status) && WEXITSTATUS (status) == 127)
			return "Xvfb could not be run (is it installed?)";
		return "Xvfb did not start";
	}
	server.pid = pid;
	server.display = ":" + number;
	std::atexit (stopServer);
	return {};
}

} // namespace

std::string useTestDisplay ()
{
	const char* asked = std::getenv ("KOVRA_TEST_DISPLAY");
	if (asked && *asked)
	{
		setenv ("DISPLAY", asked, 1);
		return {};
	}
	if (server.pid == 0)
	{
		std::string error = startServer ();
		if (!error.empty ())
		{
			unsetenv ("DISPLAY"); // nothing after this may reach the desktop either
			return error;
		}
	}
	setenv ("DISPLAY", server.display.c_str (), 1);
	return {};
}

} // namespace TestHost
