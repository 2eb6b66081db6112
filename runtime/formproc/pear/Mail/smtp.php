<?php
// Placeholder for pear/Mail/smtp.php: the real processor library file is installed with the form runtime.
