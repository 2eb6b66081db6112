<?php
// Reading address lists ("Name <a@example.com>, b@example.com").
class Mail_RFC822
{
    // Each address of the list as ['name' => ..., 'address' => ...]; entries
    // whose address is not valid are left out.
    public static function parseAddressList(string $list): array
    {
        $list = str_replace(["\r", "\n"], ' ', $list);
        $result = [];
        foreach (self::split($list) as $entry) {
            $entry = trim($entry);
            if ($entry === '') {
                continue;
            }
            $name = '';
            $address = $entry;
            if (preg_match('/^(.*)<([^<>]*)>\s*$/s', $entry, $m)) {
                $name = trim(trim($m[1]), '"');
                $address = trim($m[2]);
            }
            if (self::isValidAddress($address)) {
                $result[] = ['name' => $name, 'address' => $address];
            }
        }
        return $result;
    }

    public static function isValidAddress(string $address): bool
    {
        return filter_var($address, FILTER_VALIDATE_EMAIL) !== false;
    }

    // Splits at commas and semicolons outside quotes and angle brackets.
    private static function split(string $list): array
    {
        $parts = [];
        $current = '';
        $quoted = false;
        $angle = false;
        $len = strlen($list);
        for ($i = 0; $i < $len; $i++) {
            $c = $list[$i];
            if ($c === '"' && !$angle) {
                $quoted = !$quoted;
            } elseif ($c === '<' && !$quoted) {
                $angle = true;
            } elseif ($c === '>' && !$quoted) {
                $angle = false;
            } elseif (($c === ',' || $c === ';') && !$quoted && !$angle) {
                $parts[] = $current;
                $current = '';
                continue;
            }
            $current .= $c;
        }
        $parts[] = $current;
        return $parts;
    }
}
