<?php
// Mail transports of the form processor: "mail" (PHP's mail()) and "smtp".
// Classes of the transports live in Mail/mail.php and Mail/smtp.php.
class Mail
{
    // A transport object with send($recipients, array $headers, string $body),
    // which returns true or an error text.
    public static function factory(string $driver, array $params = [])
    {
        $class = 'Mail_' . strtolower($driver);
        if (!in_array($class, ['Mail_mail', 'Mail_smtp'], true) || !class_exists($class, false)) {
            throw new RuntimeException("The mail transport '$driver' is not available in this form processor");
        }
        return new $class($params);
    }

    // A header value cannot start a new header line.
    public static function cleanHeaderValue($value): string
    {
        return trim(str_replace(["\r", "\n", "\0"], '', (string)$value));
    }

    // RFC 2047 encoded words for a header text that is not plain ASCII,
    // folded so that no line passes 76 characters: $used characters (the
    // header's name, "Subject: ") stand before the first word on its line,
    // every further word has a line of its own after one space.
    public static function encodeHeaderText(string $text, int $used = 0): string
    {
        $text = self::cleanHeaderValue($text);
        if (!preg_match('/[^\x20-\x7E]/', $text)) {
            return $text;
        }
        // Split on whole UTF-8 characters so that each encoded word stays valid.
        $chars = preg_split('//u', $text, -1, PREG_SPLIT_NO_EMPTY);
        if ($chars === false) {
            $chars = str_split($text);
        }
        // A word is "=?UTF-8?B?" and "?=" around 4 characters per 3 bytes.
        $bytesFor = static function (int $room): int {
            return max(3, intdiv($room - 12, 4) * 3);
        };
        $limit = $bytesFor(76 - max(0, $used));
        $words = [];
        $chunk = '';
        foreach ($chars as $char) {
            if ($chunk !== '' && strlen($chunk) + strlen($char) > $limit) {
                $words[] = '=?UTF-8?B?' . base64_encode($chunk) . '?=';
                $chunk = '';
                $limit = $bytesFor(75);
            }
            $chunk .= $char;
        }
        if ($chunk !== '') {
            $words[] = '=?UTF-8?B?' . base64_encode($chunk) . '?=';
        }
        return implode("\r\n ", $words);
    }

    // "Name <address>" with the name encoded and quoted as needed.
    public static function formatAddress(string $address, string $name = ''): string
    {
        $address = self::cleanHeaderValue($address);
        $name = self::cleanHeaderValue(str_replace(['"', '\\', '<', '>'], '', $name));
        if ($name === '') {
            return $address;
        }
        if (preg_match('/[^\x20-\x7E]/', $name)) {
            return self::encodeHeaderText($name) . ' <' . $address . '>';
        }
        return '"' . $name . '" <' . $address . '>';
    }

    // Header lines from name => value; every value is cleaned of line breaks.
    public static function prepareHeaders(array $headers, array $skip = []): string
    {
        $lines = [];
        foreach ($headers as $name => $value) {
            $name = preg_replace('/[^A-Za-z0-9-]/', '', (string)$name);
            if ($name === '' || in_array(strtolower($name), $skip, true)) {
                continue;
            }
            // Encoded words keep their folding; anything else is one line.
            $value = (string)$value;
            $value = preg_match('/^(=\?UTF-8\?B\?[A-Za-z0-9+\/=]*\?=(\r\n )?)+$/', $value)
                ? $value
                : self::cleanHeaderValue($value);
            $lines[] = $name . ': ' . $value;
        }
        return implode("\r\n", $lines);
    }
}
