<?php
// Transport through PHP's mail(), which hands the message to the local
// mail system (sendmail_path).
class Mail_mail
{
    private string $envelopeSender = '';

    // params: "sender", the envelope sender; used only when it is a plain
    // address, since mail() passes it to the mail system's command line.
    public function __construct(array $params = [])
    {
        $sender = (string)($params['sender'] ?? '');
        if (preg_match('/^[A-Za-z0-9._+-]+@[A-Za-z0-9.-]+$/', $sender) &&
            filter_var($sender, FILTER_VALIDATE_EMAIL) !== false) {
            $this->envelopeSender = $sender;
        }
    }

    // $recipients: list of addresses (or one text); $headers: name => value,
    // "Subject" included. Returns true or an error text.
    public function send($recipients, array $headers, string $body)
    {
        $to = [];
        foreach ((array)$recipients as $recipient) {
            $recipient = Mail::cleanHeaderValue($recipient);
            if ($recipient !== '') {
                $to[] = $recipient;
            }
        }
        if (!$to) {
            return 'No recipient';
        }
        // The To header, with the names, when the caller wrote one.
        $subject = '';
        $toText = implode(', ', $to);
        foreach ($headers as $name => $value) {
            if (strtolower($name) === 'subject') {
                $subject = (string)$value;
            } elseif (strtolower($name) === 'to' && Mail::cleanHeaderValue($value) !== '') {
                $toText = Mail::cleanHeaderValue($value);
            }
        }
        // mail() writes "To: " and "Subject: " before these.
        $toText = Mail::foldHeaderValue('To', $toText);
        $subject = Mail::foldHeaderValue('Subject', $subject);
        $headerText = Mail::prepareHeaders($headers, ['subject', 'to']);
        $params = $this->envelopeSender !== '' ? '-f' . $this->envelopeSender : '';
        // The reason is mail()'s own warning, if it gave one: the last error
        // may be anything an earlier call left.
        $warning = '';
        set_error_handler(function ($number, $message) use (&$warning) {
            $warning = (string)$message;
            return true;
        });
        try {
            $ok = $params !== ''
                ? mail($toText, $subject, $body, $headerText, $params)
                : mail($toText, $subject, $body, $headerText);
        } finally {
            restore_error_handler();
        }
        if (!$ok) {
            // A path is named by its last part: the log tells no server paths.
            $warning = preg_replace('#(?<![\w.~:/-])(?:/[^\s/\'"():]+)*/([^\s/\'"():]*)#', '$1', $warning);
            return 'mail() failed' . ($warning !== '' ? ': ' . $warning : '');
        }
        return true;
    }
}
