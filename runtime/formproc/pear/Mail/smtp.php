<?php
// Transport through an SMTP server (InitSMTP of the configuration).
class Mail_smtp
{
    private array $params;

    // params: host, port, auth (bool), username, password, sender (the
    // envelope sender, the configured From address).
    public function __construct(array $params = [])
    {
        $this->params = $params;
    }

    public function send($recipients, array $headers, string $body)
    {
        $to = [];
        foreach ((array)$recipients as $recipient) {
            $recipient = Mail::cleanHeaderValue($recipient);
            if (filter_var($recipient, FILTER_VALIDATE_EMAIL) !== false) {
                $to[] = $recipient;
            }
        }
        if (!$to) {
            return 'No recipient';
        }
        $sender = Mail::cleanHeaderValue($this->params['sender'] ?? '');
        if (filter_var($sender, FILTER_VALIDATE_EMAIL) === false) {
            return 'Sending through SMTP needs a valid sender address (SetFromAddress)';
        }
        $host = (string)($this->params['host'] ?? '');
        if ($host === '') {
            return 'No SMTP server is configured';
        }
        $smtp = new Net_SMTP($host, (int)($this->params['port'] ?? 25), gethostname() ?: 'localhost');
        $result = $smtp->connect();
        if ($result === true && !empty($this->params['auth'])) {
            $result = $smtp->auth((string)$this->params['username'], (string)$this->params['password']);
        }
        if ($result === true) {
            $result = $smtp->send($sender, $to, Mail::prepareHeaders($headers) . "\r\n\r\n" . $body);
        }
        $smtp->disconnect();
        return $result;
    }
}
