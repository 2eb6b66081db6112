<?php
// A small SMTP client: greeting, EHLO, STARTTLS when offered, login,
// one message, QUIT. Methods return true or an error text.
class Net_SMTP
{
    private string $host;
    private int $port;
    private string $localhost;
    private Net_Socket $socket;
    private array $extensions = [];
    private bool $secure = false;

    public function __construct(string $host, int $port = 25, string $localhost = 'localhost')
    {
        $this->host = $host;
        $this->port = $port > 0 ? $port : 25;
        $this->localhost = preg_replace('/[^A-Za-z0-9.-]/', '', $localhost) ?: 'localhost';
        $this->socket = new Net_Socket();
    }

    public function connect(int $timeout = 30)
    {
        $host = $this->host;
        if ($this->port === 465 && strpos($host, '://') === false) {
            $host = 'ssl://' . $host;
        }
        $this->secure = strpos($host, 'ssl://') === 0 || strpos($host, 'tls://') === 0;
        $connected = $this->socket->connect($host, $this->port, $timeout);
        if ($connected !== true) {
            return $connected;
        }
        [$code, $text] = $this->readResponse();
        if ($code !== 220) {
            return "Unexpected greeting from the SMTP server: $code $text";
        }
        $hello = $this->ehlo();
        if ($hello !== true) {
            return $hello;
        }
        if (!$this->secure && isset($this->extensions['STARTTLS'])) {
            $tls = $this->command('STARTTLS', [220]);
            if ($tls !== true) {
                return $tls;
            }
            if (!$this->socket->enableCrypto()) {
                return 'Could not start TLS with the SMTP server';
            }
            $this->secure = true;
            return $this->ehlo();
        }
        return true;
    }

    private function ehlo()
    {
        if (!$this->socket->write('EHLO ' . $this->localhost . "\r\n")) {
            return 'Lost the connection to the SMTP server';
        }
        [$code, $text, $lines] = $this->readResponse();
        if ($code !== 250) {
            return $this->command('HELO ' . $this->localhost, [250]);
        }
        $this->extensions = [];
        foreach (array_slice($lines, 1) as $line) {
            $parts = explode(' ', strtoupper(trim($line)), 2);
            $this->extensions[$parts[0]] = $parts[1] ?? '';
        }
        return true;
    }

    // [code, text of the last line, all lines]
    private function readResponse(): array
    {
        $lines = [];
        $code = 0;
        while (($line = $this->socket->readLine()) !== null) {
            $code = (int)substr($line, 0, 3);
            $lines[] = substr($line, 4);
            if (strlen($line) < 4 || $line[3] !== '-') {
                break;
            }
        }
        return [$code, end($lines) ?: '', $lines];
    }

    private function command(string $line, array $expected)
    {
        if (!$this->socket->write($line . "\r\n")) {
            return 'Lost the connection to the SMTP server';
        }
        [$code, $text] = $this->readResponse();
        if (!in_array($code, $expected, true)) {
            // Never repeat a credential in the error.
            $verb = strtok($line, ' ');
            return "The SMTP server refused $verb: $code $text";
        }
        return true;
    }

    public function auth(string $user, string $password)
    {
        $offered = preg_split('/\s+/', $this->extensions['AUTH'] ?? '', -1, PREG_SPLIT_NO_EMPTY);
        $order = $this->secure ? ['PLAIN', 'LOGIN', 'CRAM-MD5'] : ['CRAM-MD5', 'PLAIN', 'LOGIN'];
        foreach ($order as $method) {
            if (!in_array($method, $offered, true)) {
                continue;
            }
            switch ($method) {
                case 'PLAIN':
                    return $this->command('AUTH PLAIN ' . base64_encode("\0" . $user . "\0" . $password), [235]);
                case 'LOGIN':
                    $step = $this->command('AUTH LOGIN', [334]);
                    if ($step === true) {
                        $step = $this->command(base64_encode($user), [334]);
                    }
                    return $step === true ? $this->command(base64_encode($password), [235]) : $step;
                case 'CRAM-MD5':
                    if (!$this->socket->write("AUTH CRAM-MD5\r\n")) {
                        return 'Lost the connection to the SMTP server';
                    }
                    [$code, $challenge] = $this->readResponse();
                    if ($code !== 334) {
                        return "The SMTP server refused AUTH: $code";
                    }
                    $sasl = Auth_SASL::factory('cram-md5');
                    $answer = $sasl->getResponse($user, $password, (string)base64_decode($challenge));
                    return $this->command(base64_encode($answer), [235]);
            }
        }
        return 'The SMTP server offers no login method this form processor supports';
    }

    public function send(string $from, array $recipients, string $data)
    {
        $step = $this->command('MAIL FROM:<' . $from . '>', [250]);
        foreach ($recipients as $recipient) {
            if ($step !== true) {
                return $step;
            }
            $step = $this->command('RCPT TO:<' . $recipient . '>', [250, 251]);
        }
        if ($step === true) {
            $step = $this->command('DATA', [354]);
        }
        if ($step !== true) {
            return $step;
        }
        $data = preg_replace('/\r\n|\r|\n/', "\r\n", $data);
        // A line that starts with a dot gets a second one.
        $data = preg_replace('/^\./m', '..', $data);
        if (substr($data, -2) !== "\r\n") {
            $data .= "\r\n";
        }
        if (!$this->socket->write($data)) {
            return 'Lost the connection to the SMTP server';
        }
        return $this->command('.', [250]);
    }

    public function disconnect(): void
    {
        $this->command('QUIT', [221]);
        $this->socket->disconnect();
    }
}
